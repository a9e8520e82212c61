// A reader of SWF action records for the tests: it checks that a block of
// records is well formed and turns it into one text line per record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SActionListing
{
    bool ok = false;
    std::string error;              // what is wrong, with the byte offset
    std::vector<std::string> lines; // one per record; function bodies indented
    size_t records = 0;             // records in the block, function bodies included
};

// Reads the block as the records of one DoAction without its end flag.
// Checks: every record lies inside the block, no end flag (a zero code) in
// it, only codes that exist, and none newer than swfVersion (Push values
// too); every Jump and If lands on a record start of its own code block;
// function bodies and the parts of a Try end on record starts.
SActionListing DisassembleActions(const uint8_t* data, size_t size, int swfVersion);
