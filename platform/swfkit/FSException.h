// Errors raised by the SWF writer kit. Every failure of the kit is one of these,
// carrying a message that can be shown to the user as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace transform {

class FSException : public std::runtime_error {
public:
    explicit FSException(const std::string& message) : std::runtime_error(message) {}
};

// The movie file could not be created or opened for writing.
class FSFileException : public FSException {
public:
    FSFileException() : FSException("Cannot open file") {}
};

// Writing, flushing or closing the movie file failed.
class FSAccessException : public FSException {
public:
    FSAccessException() : FSException("Cannot write to file") {}
};

// The complete new movie could not take the old file's place; it is kept
// under the name given.
class FSReplaceException : public FSException {
public:
    explicit FSReplaceException(const std::string& kept)
        : FSException("Cannot replace the file; the new movie is kept as " + kept) {}
};

// The encoder ran out of memory.
class FSAllocationException : public FSException {
public:
    FSAllocationException() : FSException("Could not allocate memory to encode a movie.") {}
};

}  // namespace transform
