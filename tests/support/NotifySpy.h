#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace cadro::test {

// Which properties of an object announced a change: one spy on the NOTIFY signal of each
// property the object's own classes declare. take() names those whose signal fired since
// the last call, each once, in declaration order, each prefixed with `prefix`.
class NotifySpy {
public:
    explicit NotifySpy(const QObject *object, QString prefix = {}) : m_prefix(std::move(prefix))
    {
        const QMetaObject *meta = object->metaObject();
        for (int index = QObject::staticMetaObject.propertyCount(); index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            if (property.hasNotifySignal())
                m_spies.emplace_back(QString::fromLatin1(property.name()),
                                     std::make_unique<QSignalSpy>(object, property.notifySignal()));
        }
    }

    QStringList take()
    {
        QStringList fired;
        for (auto &[name, spy] : m_spies) {
            if (!spy->isEmpty())
                fired.append(m_prefix + name);
            spy->clear();
        }
        return fired;
    }

private:
    QString m_prefix;
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

// Runs a table of changes in order: each starts from nothing fired, makes its change on the
// fixture and expects exactly its names to fire, in any order. A case has `name`,
// `change(fixture)` and `fired`; `fired()` names, sorted, what fired since it was last
// called.
template<typename Fixture, typename Case, std::size_t N, typename Fired>
void expectEachFires(Fixture &fixture, const Case (&cases)[N], Fired &&fired)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fired();
        c.change(fixture);
        QStringList expected = c.fired;
        expected.sort();
        EXPECT_EQ(fired(), expected);
    }
}

} // namespace cadro::test
