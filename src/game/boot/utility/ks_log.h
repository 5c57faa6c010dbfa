/*
 * Writes messages to the log at the level that the called function stands for, through the shared
 * write.
 */
#pragma once

#include "engine/scene/node.h"

// A context node is named before the message.
namespace qv::KsLog {

inline void write(LogLevel level, std::string_view message, const Node* context) {
    // A node at path a/b turns "x" into "a/b: x"; without a node the message stays unchanged.
    writeLog(level, context ? fmt::format("{}: {}", context->path(), message) : std::string(message));
}

inline void Log(std::string_view message, const Node* context = nullptr) {
    write(LogLevel::Info, message, context);
}

inline void LogWarning(std::string_view message, const Node* context = nullptr) {
    write(LogLevel::Warning, message, context);
}

inline void LogError(std::string_view message, const Node* context = nullptr) {
    write(LogLevel::Error, message, context);
}

} // namespace qv::KsLog
