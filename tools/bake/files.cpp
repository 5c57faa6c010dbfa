/*
 * File handling shared by the bake's stages, with a parallel loop beside it. An OutputFolder notes
 * in kept_ the files that a run writes, copies or keeps, and sweep deletes the rest, so it must
 * come after the last of those calls. Fingerprint condenses inputs to a short text that can be
 * compared with an earlier one.
 */
#include "bake/files.h"

#include "base/log.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

namespace qv::bake {

std::string readFile(const fs::path& path) {
    std::string bytes(fs::file_size(path), '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        fail("{}: cannot be read", path.string());
    return bytes;
}

Fingerprint& Fingerprint::add(std::string_view bytes) {
    // The old value is scrambled before the new hash is added, so the order of the calls counts.
    // std::hash may differ between standard libraries, so texts compare only within one build.
    value_ = (value_ ^ value_ >> 31) * 0x9e3779b97f4a7c15 + std::hash<std::string_view>{}(bytes);
    return *this;
}

std::string Fingerprint::text() const {
    return fmt::format("{:016x}", value_);
}

std::vector<Source> listSources(const fs::path& folder) {
    std::vector<Source> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (entry.is_regular_file() && !name.starts_with('.') && !name.ends_with('~'))
            sources.push_back({entry.path(), entry.path().lexically_relative(folder)});
    }
    std::ranges::sort(sources, {}, &Source::relative);
    return sources;
}

OutputFolder::OutputFolder(fs::path root) : root_(std::move(root)) {
    // The mark keeps a mistyped argument from sweeping a folder of someone's own.
    const std::string mark = ".baked";
    fs::create_directories(root_);
    if (!fs::is_empty(root_) && !keep(mark))
        fail("{}: is not empty and was not made by the bake", root_.string());
    // Enters the mark in kept_ too, or sweep would delete it and the next run would refuse the
    // folder.
    write(mark, "");
}

bool OutputFolder::keep(const std::string& file) {
    if (!fs::exists(root_ / file)) return false;
    kept_.insert(file);
    return true;
}

void OutputFolder::write(const std::string& file, std::string_view bytes) {
    const fs::path path = root_ / file;
    if (keep(file) && fs::file_size(path) == bytes.size() && readFile(path) == bytes) return;
    fs::create_directories(path.parent_path());
    // Renaming within one folder replaces the target in one step. A partial file left by a stopped
    // run is not in kept_, so a later sweep removes it.
    const fs::path partial = path.string() + ".partial";
    if (!std::ofstream(partial, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush())
        fail("{}: cannot be written", path.string());
    fs::rename(partial, path);
    kept_.insert(file);
}

void OutputFolder::copy(const std::string& file, const fs::path& source) {
    const fs::path path = root_ / file;
    const auto modified = fs::last_write_time(source);
    if (keep(file) && fs::last_write_time(path) == modified && fs::file_size(path) == fs::file_size(source))
        return;
    write(file, readFile(source));
    // Gives the copy its source's time, which the test above compares on the next run.
    fs::last_write_time(path, modified);
}

void OutputFolder::sweep() const {
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_))
        if (!entry.is_directory() && !kept_.contains(entry.path().lexically_relative(root_).generic_string()))
            stale.push_back(entry.path());
    for (const fs::path& path : stale) fs::remove(path);
}

void inParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index; (index = next++) < count;) {
            try {
                job(index);
            } catch (...) {
                errors[index] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        // The calling thread works too: 3 jobs on 8 cores start 2 threads. An unknown core count
        // is reported as 0 and starts none.
        while (workers.size() + 1 < std::min<std::size_t>(count, std::thread::hardware_concurrency()))
            workers.emplace_back(work);
        work();
    }
    // The block above has joined the threads, so errors is complete. The error thrown is the one
    // with the lowest index, not the earliest, and the other jobs have still run.
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

} // namespace qv::bake
