/*
 * Defines the shared launch state; the window pointers start out null.
 */
#include "app/launch_state.h"

std::int32_t ChannelIndex = 0;
std::string ChannelTitle;
bool FirstBlankLoad = true;
bool HandedOver = false;

TForm1* Form1 = nullptr;
TForm3* Form3 = nullptr;
TForm2* Form2 = nullptr;
