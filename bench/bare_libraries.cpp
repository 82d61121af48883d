// A second yardstick, for reference: the bare program plus the least the game's libraries must do for any first
// frame, and nothing of the game: the store opened and read, one font opened and one line drawn, one small PNG
// decoded. What is left between this and the game is the game's own doing.
//
//   kq_bench_bare_libraries DATA_DIR STORE_FILE FRAMES
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bare_frames.h"

int main(int argc, char** argv) {
    if (argc < 4) return 64;
    const std::string data = argv[1];
    const long frames = std::strtol(argv[3], nullptr, 10);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_Window* window = SDL_CreateWindow("Kavren Quiz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) return 1;

    sqlite3* db = nullptr;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) return 1;
    const char* setUp = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                        "SELECT key, value FROM prefs;";
    if (sqlite3_exec(db, setUp, nullptr, nullptr, nullptr) != SQLITE_OK) return 1;

    TTF_Font* font = TTF_OpenFont((data + "/fonts/Roboto-Regular.ttf").c_str(), 40);
    SDL_Surface* line = font != nullptr ? TTF_RenderUTF8_Blended(font, "Kavren Quiz · Играть", SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Surface* icon = IMG_Load((data + "/pictures/ui/gear.png").c_str());
    if (line == nullptr || icon == nullptr) return 1;
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
    SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, icon);
    SDL_FreeSurface(line);
    SDL_FreeSurface(icon);

    runBareFrames(renderer, frames, [&] {
        SDL_SetRenderDrawColor(renderer, 20, 26, 51, 255);
        SDL_RenderClear(renderer);
        SDL_Rect at{40, 40, 128, 128};
        SDL_RenderCopy(renderer, picture, nullptr, &at);
        at = {40, 200, 400, 48};
        SDL_RenderCopy(renderer, text, nullptr, &at);
    });
    SDL_DestroyTexture(text);
    SDL_DestroyTexture(picture);
    TTF_CloseFont(font);
    sqlite3_close(db);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
