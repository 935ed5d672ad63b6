#pragma once

#include "dbaccess/DataSource.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <functional>

namespace talix {

namespace db {
class Field;
}

// What a data-aware control is bound to: a field of its data source's current record. Every
// data-aware control keeps one, so showing the field, following the record and writing back
// behave alike in all of them.
class FieldBinding
{
    Q_DECLARE_TR_FUNCTIONS(FieldBinding)

public:
    // Binds to `fieldName` of `source`; `show` runs now and whenever the record changes, for as
    // long as `control` lives.
    void bind(QObject *control, db::DataSource *source, const QString &fieldName,
              const std::function<void()> &show);

    const QString &fieldName() const { return m_field; }
    // The bound field of the current record; null while unbound, closed or without that field.
    db::Field *field() const;
    // The bound field while its dataset is being edited or inserted into, else null.
    db::Field *editableField() const;
    // The field as the user reads and types it: a number in the workstation's language,
    // without group separators or exponent (12,5 in Portuguese); empty while there is none.
    QString text() const;
    // Writes `text`, read as text() writes it, to the field while editing, when it differs
    // from what the field holds. A number that is none throws InputError.
    void storeText(const QString &text) const;

private:
    QPointer<db::DataSource> m_source;
    QString m_field;
};

} // namespace talix
