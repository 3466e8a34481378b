#pragma once
#include <string>
#include <vector>

// The `backend` program: serve, mail send, restore, --help. Gives the exit status.
int BackendMain(const std::vector<std::string>& args);
