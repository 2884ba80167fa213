#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

// What was wrong with a content file: the file as shown to authors ("content/templates/stand.json"),
// the JSON pointer of the offending value ("/components/1/fields/avoidLevel"; empty for the whole
// file) and what was expected there.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    // "file: path: message", or "file: message" without a path.
    std::string ToString() const {
        return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
    }
};

// Thrown by the content reader and caught where a load ends, which turns it into a ContentError.
// It never leaves the content layer.
class ContentException : public std::runtime_error {
public:
    explicit ContentException(ContentError e) : std::runtime_error(e.ToString()), error(std::move(e)) {}
    ContentError error;
};

} // namespace Engine
