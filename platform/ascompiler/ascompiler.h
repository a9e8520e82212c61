// ActionScript 1/2 compiler for the published movie.
//
// Turns script text into SWF action records (the bytes a DoAction tag, a
// button condition or a clip event carries) for SWF versions 4 to 9. The
// result holds the records only, without the closing end flag, so several
// compiled blocks can be joined end to end.
#pragma once

#include <string>

// The compiler's result for a text that does not compile. Lines and columns
// count from 1; columns count characters (UTF-8 sequences), a tab counts as
// one. All zero and an empty message after a success.
struct SActionCompileError
{
    int line = 0;
    int column = 0;
    std::string message;
};

// Compiles the NUL-terminated script (UTF-8) for the given SWF version.
// Returns a buffer allocated with new[] that the caller frees with delete[],
// and its length in *outLength. On failure the result is null and
// *outLength is 0.
unsigned char* compileSWFActionCode(const char* script, int* outLength, int swfVersion);

// The same, and on failure the position and message of the first error are
// stored in *error (when error is not null).
unsigned char* compileSWFActionCodeEx(const char* script, int* outLength, int swfVersion,
                                      SActionCompileError* error);
