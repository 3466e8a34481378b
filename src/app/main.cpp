#include "app/Scene.h"
#include "platform/App.h"

int main() { return RunApp(BuildScene); }
