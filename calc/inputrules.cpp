#include "inputrules.h"

#include "numbers.h"

namespace calc {

FilteredText filterDigits(QStringView text, int caret)
{
    FilteredText result;
    result.text.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            result.text += c;
    }
    qsizetype zeros = 0;
    while (result.text.size() - zeros > 1 && result.text[zeros] == u'0')
        ++zeros;
    result.text.remove(0, zeros);
    const qsizetype removed = text.size() - result.text.size();
    result.caret = static_cast<int>(qBound<qsizetype>(0, caret - removed, result.text.size()));
    return result;
}

int readCount(QStringView text)
{
    return textToInt(text, 0);
}

} // namespace calc
