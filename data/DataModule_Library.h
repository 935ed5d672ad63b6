#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class QTranslator;

namespace talix::db {
class Database;
}

namespace talix {

// The interface language of every window: 1 Portuguese (the source texts), 2 Spanish,
// 3 English. Windows follow through QEvent::LanguageChange.
class LanguageDispatcher : public QObject
{
    Q_OBJECT

public:
    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    static QStringList languages()
    {
        return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    }
    int activeLanguage() const { return m_active; }
    // Setting the language already active does nothing; unknown numbers mean Portuguese. Qt's
    // own texts (file dialogs, the print preview, key names) follow in the same language,
    // from Qt's translations when the workstation has them.
    void setActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    int m_active = 1;
    bool m_applied = false; // Qt's texts of the active language installed
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

// Texts of the module's grids and editors, from "traducaodevexpress.ini" beside the host
// program when there is one (format in README.md).
class Localizer
{
public:
    // Loads the file; a missing file is no error, an unreadable one throws std::runtime_error.
    void loadFrom(const QString &path);
    bool isActive() const { return m_active; }
    const QString &language() const { return m_language; }
    QString text(const QString &key, const QString &fallback) const;

private:
    bool m_active = false;
    QString m_language;
    QHash<QString, QString> m_texts;
};

// The module's data module: the "Data_Base" connection component, the language dispatcher
// and the localizer.
class TDataModule_Library : public QObject
{
    Q_OBJECT

public:
    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    db::Database *Database1;
    LanguageDispatcher *siLangDispatcher_Main;
    Localizer cxLocalizer;

    // Prepares a server session the module opened by itself.
    void Database1AfterConnect(db::Database &sender);
    void SetEmpresa(double empresa);

    // Notes how the host left the adopted session (role, company), so that a session the
    // lost connection replaced can be prepared the same way.
    void LembraSessao();
    // Prepares the server session that replaced a lost one: the noted role, the language
    // settings and the noted company; a session never noted is prepared as an own one.
    void RestauraSessao(db::Database &sender);

    // The parameter list for the module's own connections, from the settings (never a
    // password: libpq's password file supplies it).
    static QStringList storedParameterList();
    static QString settingsFile();
    // Beside the host program when there is one there (where the ERP keeps it), else the one
    // installed with the module.
    static QString localizerPath();
    // The folder of the data installed with the module (translations, grid texts), found from
    // where the library holding this code is; empty when it is not there (a build folder).
    static QString installedDataDir();

private:
    void DataModuleCreate();

    struct SessionSetup
    {
        QString role;
        double empresa = 1;
    };
    std::optional<SessionSetup> m_sessao;
};

extern TDataModule_Library *DataModule_Library;

} // namespace talix
