#pragma once

#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/controls/FieldBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

namespace talix {

// A drop-down over a query: shows `listField`, keyed by `keyField`; moving in the list moves
// the query's current row.
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);
    void setListSource(db::Query *query, const QString &keyField, const QString &listField);
    // Makes the row with that key current; when none has it the current row stays and the
    // box shows nothing.
    void setKeyValue(const QVariant &key);
    QVariant keyValue() const;

    void hidePopup() override;

signals:
    // The list closed, with or without a change.
    void closeUp();

private:
    void reload();
    QPointer<db::Query> m_query;
    QString m_keyField;
    QString m_listField;
};

// Data-aware controls: they show a field of the data source's current record and write back
// what the user typed while the dataset is being edited.
class DBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    void bind(db::DataSource *source, const QString &fieldName);
    const QString &fieldName() const { return m_binding.fieldName(); }
    // Hands a typed change to the field now (saving does, whatever has the focus).
    void updateRecord() { store(); }

    // The leaving handler (field validation): runs when the focus moves to another control of
    // the window, after the text has reached the field. It may throw.
    using ExitHandler = std::function<void(DBEdit &)>;
    void setOnExit(ExitHandler handler) { m_onExit = std::move(handler); }
    const ExitHandler &onExit() const { return m_onExit; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void load();
    void store();
    FieldBinding m_binding;
    ExitHandler m_onExit;
};

// A date editor bound to a field of the current row.
class DBDateEdit : public DateEdit
{
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);
    void bind(db::DataSource *source, const QString &fieldName);
    void updateRecord() { store(); }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void load();
    void store();
    FieldBinding m_binding;
};

class DBMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void bind(db::DataSource *source, const QString &fieldName);
    void updateRecord() { store(); }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void load();
    void store();
    FieldBinding m_binding;
};

class DBCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    void bind(db::DataSource *source, const QString &fieldName,
              const QString &checkedValue = QStringLiteral("1"),
              const QString &uncheckedValue = QStringLiteral("0"));

private:
    void load();
    FieldBinding m_binding;
    QString m_checked, m_unchecked;
};

class DBRadioGroup : public RadioGroup
{
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget *parent = nullptr);
    // values.at(i) is stored for item i
    void bind(db::DataSource *source, const QString &fieldName, const QStringList &values);

private:
    void load();
    FieldBinding m_binding;
    QStringList m_values;
};

} // namespace talix
