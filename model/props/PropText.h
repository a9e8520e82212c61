#pragma once
// Conversions between property values and their text and byte forms. Numbers
// are always read and written in the C locale: a user's comma locale must never
// change what a document stores or how a typed value is understood.
#include "model/archive/ByteBuffer.h"

#include <wx/string.h>

#include <cstddef>

namespace NPropId {

// The stored form of a text property: its UTF-8 bytes, a zero byte and three
// zero filler bytes ("" gives four zero bytes). Characters that have no UTF-8
// form (lone surrogates, values beyond U+10FFFF) become U+FFFD.
zolib::CByteBuffer EncodeTextBlock(const wxString& text);

// Reads a stored text: UTF-8 up to the first zero byte or the end of the block.
// Byte sequences that are not UTF-8 read as U+FFFD, so nothing else is lost.
wxString DecodeTextBlock(const zolib::CByteBuffer& block);
// The first maxChars characters of the block's text (all of it when
// shorter), decoding no further.
wxString DecodeTextBlockHead(const zolib::CByteBuffer& block, std::size_t maxChars);

// The longest leading part of the text that reads as a floating-point number
// (leading white space skipped; decimal or hexadecimal form as the C library
// reads it); 0 when there is none.
double ReadLeadingDouble(const wxString& text);

// The leading decimal integer of the text (0 when there is none), saturated.
int ReadLeadingDecimal(const wxString& text);

// Text of a number: a value within 1/16384 of a whole number prints as that
// whole number ("12"), otherwise with three decimals below 10 in magnitude
// ("3.142", "-2.500") and two from 10 on ("31.42").
wxString FormatNumber(double value);

} // namespace NPropId
