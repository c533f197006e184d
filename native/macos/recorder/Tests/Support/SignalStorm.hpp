#pragma once

// What the signal storms share: their command line, their scenes written as
// files, and their runs spread over a few workers at a time.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace Testing {

struct StormOptions {
    std::filesystem::path program;
    int runs = 0;
};

// `<name> <path to the program> [runs]`, `runs` when the command line names
// none; nothing, after the usage on standard error, when the program is missing.
inline std::optional<StormOptions> stormOptions(int argc, char** argv, std::string_view name, int runs) {
    if (argc < 2) {
        std::cerr << "usage: " << name << " <program> [runs]\n";
        return std::nullopt;
    }
    StormOptions options{.program = std::filesystem::absolute(argv[1]), .runs = runs};
    if (argc > 2) options.runs = std::atoi(argv[2]);
    return options;
}

// Each scene as a file of `folder`, in order.
inline std::vector<std::filesystem::path> writeScenes(const std::filesystem::path& folder,
                                                      const std::vector<nlohmann::json>& scenes) {
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        files.push_back(folder / ("scene-" + std::to_string(i) + ".json"));
        std::ofstream(files.back()) << scenes[i].dump(2);
    }
    return files;
}

// Runs 0 to count - 1, `workers` at a time, each worker in a folder of its own
// under `work`; returns once all have run.
inline void runOnWorkers(
    std::size_t count, int workers, const std::filesystem::path& work,
    const std::function<void(std::size_t run, const std::filesystem::path& folder)>& run) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            const auto folder = work / ("worker-" + std::to_string(w));
            std::filesystem::create_directories(folder);
            for (std::size_t i; (i = next++) < count;)
                run(i, folder);
        });
    }
    for (auto& thread : threads)
        thread.join();
}

}  // namespace Testing
