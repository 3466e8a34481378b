// The floor of any start: a program of SDL2 alone that opens a window with a renderer, presents its first frame
// and reports when, with its memory then (see LaunchReport.h). Launched by the start-up benchmark; given
// "software", it draws as the game does without a graphics device (SDL's software renderer straight to the window).
#include <SDL.h>

#include <sstream>
#include <string_view>

#include "LaunchReport.h"

int main(int argc, char** argv) {
    const bool software = argc > 1 && std::string_view(argv[1]) == "software";
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double presented = launch::MonotonicSeconds();
    const launch::Memory memory = launch::MemoryNow();
    std::ostringstream report;
    report.precision(17);
    report << presented << ' ' << memory.steady << ' ' << memory.peak;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return launch::Report(report.str()) ? 0 : 1;
}
