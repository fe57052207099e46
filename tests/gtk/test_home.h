#pragma once

#include <filesystem>

// The home folder of the GTK tests in place of the user's, for the whole run (HOME and the XDG
// folders below it: config, data, cache). Not created: a test makes what it needs.
std::filesystem::path TestHome();
