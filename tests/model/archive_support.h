#pragma once
// Helpers shared by the archive tests: building byte streams by hand, running
// a storing or loading archive over memory, and catching the failure code.
#include "model/archive/Archive.h"

#include <wx/mstream.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace archive_test {

using Bytes = std::vector<std::uint8_t>;

// Little-endian builder for hand-made streams.
struct ByteWriter
{
    Bytes bytes;
    ByteWriter& I32(std::int64_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    ByteWriter& F64(double d)
    {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    ByteWriter& Raw(const Bytes& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    ByteWriter& Raw(std::initializer_list<std::uint8_t> more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

inline ByteWriter Stream(std::int64_t version = kZoFormatVersion)
{
    ByteWriter w;
    w.I32(version);
    return w;
}

// Runs fn on a storing archive and returns everything written.
inline Bytes Store(const std::function<void(CZoArchive&)>& fn)
{
    wxMemoryOutputStream out;
    {
        CZoArchive ar(out);
        fn(ar);
    }
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Runs fn on a loading archive over the bytes. Returns the failure code, or
// -1 when the load succeeded; *consumed (when given) receives how many bytes
// were read.
// A factory, when given, replaces the model's.
inline int Load(const Bytes& bytes, const std::function<void(CZoArchive&)>& fn,
                std::size_t* consumed = nullptr, CZoArchive::ObjectFactory factory = nullptr)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    int code = -1;
    try {
        std::unique_ptr<CZoArchive> ar =
            factory ? std::make_unique<CZoArchive>(in, CZoArchive::OpenForLoading(), factory)
                    : std::make_unique<CZoArchive>(in, CZoArchive::OpenForLoading());
        fn(*ar);
    } catch (CZoArchive::failed_to_archive failure) {
        code = failure;
    }
    if (consumed)
        *consumed = static_cast<std::size_t>(in.TellI());
    return code;
}

// One object written as a reference (the version word, then its first
// occurrence), and read back the same way.
inline Bytes StoreObject(std::shared_ptr<CZoObj> object)
{
    return Store([&](CZoArchive& ar) { ar.ArchiveObject(object); });
}

inline std::shared_ptr<CZoObj> LoadObject(const Bytes& bytes, int* code = nullptr, std::size_t* consumed = nullptr)
{
    std::shared_ptr<CZoObj> object;
    const int result = Load(bytes, [&](CZoArchive& ar) { ar.ArchiveObject(object); }, consumed);
    if (code)
        *code = result;
    return object;
}

inline std::string Hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

} // namespace archive_test
