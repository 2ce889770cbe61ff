// The bare window reference: the game's SDL2 window and OpenGL ES 3.0 context, cleared and presented.
// Whole-program figures of the game are measured against it in the same run.
//   bare_window_reference [--frames N] [--size WxH] [--frame-times]
// (default: one frame at 540x960, then exit). --frame-times prints the median, 99th percentile and
// longest of the frames after the first, each from its start until its picture is finished
// (glFinish), as frame_time_bench measures the game's.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool ParseWhole(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0;
}

struct Settings {
  bool frameTimes = false;
  int frames = 1;
  int width = 540;  // the game's window: a portrait phone at half size
  int height = 960;
};

bool ParseArguments(int argc, char** argv, Settings& settings) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--frame-times") {
      settings.frameTimes = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string_view value = argv[++i];
    if (option == "--frames") {
      if (!ParseWhole(value, settings.frames)) return false;
    } else if (option == "--size") {
      const std::size_t x = value.find('x');
      if (x == std::string_view::npos || !ParseWhole(value.substr(0, x), settings.width) ||
          !ParseWhole(value.substr(x + 1), settings.height))
        return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ParseArguments(argc, argv, settings)) {
    std::fprintf(stderr, "usage: bare_window_reference [--frames N] [--size WxH] [--frame-times]\n");
    return 2;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window_reference: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }
  // The same attributes as the game's window (engine/app/windowed_runtime.cpp).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window =
      SDL_CreateWindow("Scrapcast reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                       settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window_reference: cannot open a window with an OpenGL ES 3.0 context: %s\n",
                 SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_GL_SetSwapInterval(1);
  int status = 0;
  std::vector<double> milliseconds;
  for (int frame = 0; frame < settings.frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Event event;
    bool closed = false;
    while (SDL_PollEvent(&event)) closed |= event.type == SDL_QUIT;
    if (closed) break;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    SDL_GL_SwapWindow(window);
  }
  if (settings.frameTimes && milliseconds.size() > 1) {
    milliseconds.erase(milliseconds.begin());
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double share) {
      return milliseconds[static_cast<std::size_t>(share * static_cast<double>(milliseconds.size() - 1))];
    };
    std::printf("{\"median_ms\": %.4f, \"p99_ms\": %.4f, \"max_ms\": %.4f}\n", at(0.5), at(0.99), milliseconds.back());
  }
  if (glGetError() != GL_NO_ERROR) status = 1;
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
