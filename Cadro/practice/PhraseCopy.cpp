#include "Cadro/practice/PhraseCopy.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cadro::practice {

PhraseCopy::PhraseCopy(QObject *parent) : QObject(parent) {}

void PhraseCopy::copy(const QString &text)
{
    // The clipboard belongs to a GUI application; a core-only process has none.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
    }
    if (m_copied)
        return;
    m_copied = true;
    emit copiedChanged();
}

} // namespace cadro::practice
