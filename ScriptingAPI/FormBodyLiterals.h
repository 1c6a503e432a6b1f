#pragma once

// The texts that form bodies and their headers share, whichever class writes them.
namespace QuorlEngine::FormBodyLiterals
{
constexpr char kContentTypeHeader[] = "Content-Type";
constexpr char kContentTypeLineStart[] = "Content-Type: ";
constexpr char kUrlEncodedFormType[] = "application/x-www-form-urlencoded";
constexpr char kMultipartFormType[] = "multipart/form-data; boundary=";
constexpr char kDelimiterPrefix[] = "--";
constexpr char kLineBreak[] = "\r\n";
constexpr char kClosingQuote[] = "\"";
constexpr char kFileNameParameter[] = "; filename=\"";
constexpr char kPairSeparator[] = "&";
constexpr char kKeyValueSeparator[] = "=";
}
