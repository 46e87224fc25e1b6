/*
 * Checks length, padding and alphabet itself before Qt decodes, since Qt alone accepts more than
 * the strict form.
 */
#include "CadroCore/practice/StrictBase64.h"

namespace cadro {

namespace {
bool isAlphabet(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+'
           || c == u'/';
}
} // namespace

std::optional<QByteArray> decodeStrictBase64(QStringView text)
{
    const qsizetype length = text.size();
    if (length % 4 != 0)
        return std::nullopt;
    // For "QQ==" this becomes 2 and the loop checks both "Q"s. "Q===" also gives 2, and the loop
    // then refuses the "=" at index 1.
    qsizetype padding = 0;
    if (length > 0 && text[length - 1] == u'=')
        padding = (length > 1 && text[length - 2] == u'=') ? 2 : 1;
    for (qsizetype i = 0; i < length - padding; ++i)
        if (!isAlphabet(text[i].unicode()))
            return std::nullopt;
    // What is left is plain alphabet with correct padding, which Qt decodes exactly.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded.decoded);
}

} // namespace cadro
