#pragma once

#include <cstdint>
#include <string>

class TForm1;
class TForm2;
class TForm3;

// Shared by the login window's handlers and handed to the game window. Set while the login
// window is constructed; single-threaded.
extern std::int32_t ChannelIndex;
extern std::string ChannelTitle;
extern bool FirstBlankLoad;
extern bool HandedOver;

// The three windows, created once at start-up and valid until the process ends.
extern TForm1* Form1;
extern TForm3* Form3;
extern TForm2* Form2;
