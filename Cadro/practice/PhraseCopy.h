#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::practice {

// The feedback page's copy of its suggested phrase: writes the text to the clipboard and
// remembers that it did. The page makes one inline, so "Copied" lasts as long as the page
// and a new page starts with "Copy" again. Main thread only.
class PhraseCopy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged FINAL)

public:
    explicit PhraseCopy(QObject *parent = nullptr);

    bool copied() const { return m_copied; }

    // Clears the clipboard and puts the text on it as plain text. Copying again writes the
    // clipboard again; `copied` stays true. Without a GUI application nothing is written.
    Q_INVOKABLE void copy(const QString &text);

signals:
    void copiedChanged();

private:
    bool m_copied = false;
};

} // namespace cadro::practice
