// Every window of the module in each of its languages: no two of its controls or commands
// answer the same key, and no menu holds two entries with the same letter. A key two of them
// share does neither, or the one the user did not mean.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"
#include "approval/TF_Ausencias.h"
#include "approval/TF_HomologacaoFornecedoresBRCJustificativa.h"
#include "approval/TF_Login_Confirmacao.h"
#include "data/DataModule_Library.h"
#include "failures/TF_Erro.h"
#include "failures/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/controls/Editors.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "framework/lookup/PesquisaGlobal5Report.h"
#include "framework/windows/TF_FiltroGlobal.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/approval/ApprovalFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// A key a window answers: window-wide, or only while `scope` (or a child of it) has the focus.
struct Key
{
    QKeySequence keys;
    QString who;
    const QWidget *scope = nullptr;
    QString object; // the control or command's name
};

QString nameOf(const QObject *o, const QString &text)
{
    return (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                      : o->objectName()) +
           u" \""_s + text + u'"';
}

// Whether a key scoped to `a` and one scoped to `b` can both be live at once.
bool overlap(const QWidget *a, const QWidget *b)
{
    return !a || !b || a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// The keys of `window` that are live while it shows as it was built: mnemonics of buttons,
// of labels with a partner, of group boxes and of tabs, and the shortcuts of its commands.
// Controls hidden in it (another page of a tab widget, say) answer no key.
QList<Key> keysOf(QWidget *window)
{
    QList<Key> keys;
    // A tool bar shows its buttons only once laid out on screen: until then its actions say
    // which of them it will show.
    std::function<bool(const QWidget *)> live = [window, &live](const QWidget *w) -> bool {
        if (w->window() != window)
            return false;
        if (w == window)
            return true;
        if (auto *bar = qobject_cast<const QToolBar *>(w->parentWidget())) {
            for (QAction *a : bar->actions())
                if (bar->widgetForAction(a) == w)
                    return a->isVisible() && live(bar);
        }
        return w->isVisibleTo(window);
    };
    auto mnemonic = [&keys](const QObject *who, const QString &text, const QWidget *scope) {
        const QKeySequence k = QKeySequence::mnemonic(text);
        if (!k.isEmpty())
            keys.append({k, nameOf(who, text), scope, who->objectName()});
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : std::as_const(widgets)) {
        if (!live(w))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->shortcut().isEmpty())
            keys.append({b->shortcut(), nameOf(b, b->text()), nullptr, b->objectName()});
        if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            mnemonic(l, l->text(), nullptr);
        if (auto *g = qobject_cast<QGroupBox *>(w))
            mnemonic(g, g->title(), nullptr);
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                mnemonic(t, t->tabText(i), nullptr);
        for (QAction *a : w->actions()) {
            if (!a->isVisible())
                continue;
            const Qt::ShortcutContext context = a->shortcutContext();
            const QWidget *scope =
                context == Qt::WidgetShortcut || context == Qt::WidgetWithChildrenShortcut
                    ? w
                    : nullptr;
            for (const QKeySequence &k : a->shortcuts())
                keys.append({k, nameOf(a, a->text()), scope, a->objectName()});
        }
    }
    return keys;
}

QStringList clashesIn(QWidget *window)
{
    QStringList clashes;
    const QList<Key> keys = keysOf(window);
    for (qsizetype i = 0; i < keys.size(); ++i)
        for (qsizetype j = i + 1; j < keys.size(); ++j)
            if (keys[i].keys == keys[j].keys && overlap(keys[i].scope, keys[j].scope))
                clashes << u"%1: %2 and %3"_s.arg(keys[i].keys.toString(), keys[i].who,
                                                  keys[j].who);
    // a menu's letters choose among its own entries
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        QHash<QKeySequence, QString> letters;
        for (QAction *a : menu->actions()) {
            const QKeySequence k = QKeySequence::mnemonic(a->text());
            if (!a->isVisible() || k.isEmpty())
                continue;
            if (letters.contains(k))
                clashes << u"menu %1, %2: %3 and %4"_s.arg(menu->objectName(), k.toString(),
                                                           letters.value(k), nameOf(a, a->text()));
            letters.insert(k, nameOf(a, a->text()));
        }
    }
    return clashes;
}

// Buttons and labels of `window` whose text is wider than they are given: fixed to a width laid
// out for one language, they cut the words of another. A button keeps a few pixels for its
// frame.
QStringList cutTextsIn(QWidget *window)
{
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        auto *label = qobject_cast<QLabel *>(w);
        QString text;
        if (button)
            text = button->text();
        else if (label && !label->wordWrap() && label->textFormat() != Qt::RichText &&
                 !Qt::mightBeRichText(label->text()))
            text = label->text();
        if (text.isEmpty())
            continue;
        const int needs = w->fontMetrics().horizontalAdvance(shownText(text)) + (button ? 4 : 0);
        // what a layout or tool bar gives it at most, when it does not stretch it
        const int gets =
            std::min(std::max(w->sizeHint().width(), w->minimumWidth()), w->maximumWidth());
        if (needs > gets)
            cut << u"%1 needs %2 px, gets %3"_s.arg(nameOf(w, text)).arg(needs).arg(gets);
    }
    return cut;
}

// The windows of the module, each as a user meets it.
struct Windows
{
    std::unique_ptr<TF_Aprovacao_Solicitacao_Novo> pendentes =
        std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
    std::unique_ptr<TF_Aprovacao_Solicitacao_Novo_Detalhe> historico =
        std::make_unique<TF_Aprovacao_Solicitacao_Novo_Detalhe>(pendentes.get(), 0);
    std::unique_ptr<TF_Solicitacao_Compra2_Novo> lista =
        std::make_unique<TF_Solicitacao_Compra2_Novo>();
    std::unique_ptr<TF_Login_Confirmacao> login = std::make_unique<TF_Login_Confirmacao>();
    std::unique_ptr<TF_HomologacaoFornecedoresBRCJustificativa> justificativa =
        std::make_unique<TF_HomologacaoFornecedoresBRCJustificativa>();
    std::unique_ptr<TF_FiltroGlobal> filtro = std::make_unique<TF_FiltroGlobal>();
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>();
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa2 = std::make_unique<TF_PesquisaGlobal2>();
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>();
    std::unique_ptr<TF_PesquisaGlobal5Report> pesquisa5Report =
        std::make_unique<TF_PesquisaGlobal5Report>();
    std::unique_ptr<TF_Erro> erro = std::make_unique<TF_Erro>();
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> inconsistencias =
        std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    std::unique_ptr<TF_Ausencias> ausencias = std::make_unique<TF_Ausencias>();

    QList<QWidget *> all() const
    {
        return {ausencias.get(), pendentes.get(),      historico.get(),     lista.get(),
                lista->Detalhe,  login.get(),          justificativa.get(), filtro.get(),
                pesquisa.get(),  pesquisa2.get(),      pesquisa5.get(),     pesquisa5Report.get(),
                erro.get(),      inconsistencias.get()};
    }

    // the list's record command reads "Altera" or "Visualiza" by the user's permission
    void withViewOnly(bool viewOnly) const
    {
        lista->NO_Update = viewOnly;
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(lista.get(), &change);
    }

    // `check` over every window in each language, with the list both ways; what it reports,
    // prefixed with where.
    QStringList inEachLanguage(const std::function<QStringList(QWidget *)> &check) const
    {
        QStringList found;
        for (int language : {1, 2, 3}) {
            DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            for (bool viewOnly : {false, true}) {
                withViewOnly(viewOnly);
                for (QWidget *w : all())
                    for (const QString &what : check(w))
                        found << u"language %1, %2: %3"_s.arg(language).arg(
                            QString::fromLatin1(w->metaObject()->className()), what);
            }
        }
        found.removeDuplicates();
        return found;
    }
};

} // namespace

class TestTeclasIdiomas : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;

private slots:
    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(kApprovalFixture);
    }
    void cleanup()
    {
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
        m_module.reset();
    }

    // What the walk counts as one key twice, and what not.
    void aSharedKeyIsFound()
    {
        QWidget window;
        auto *first = new QPushButton(u"&Aprovar"_s, &window);
        new QPushButton(u"A&vançar"_s, &window);
        QVERIFY(clashesIn(&window).isEmpty());
        auto *second = new QPushButton(u"&Anular"_s, &window);
        QCOMPARE(clashesIn(&window).size(), 1);
        second->hide(); // a hidden control answers no key
        QVERIFY(clashesIn(&window).isEmpty());
        auto *command = new QAction(u"Aprovar"_s, &window);
        command->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
        window.addAction(command);
        QCOMPARE(clashesIn(&window).size(), 1);
        // a command of one control only clashes with the window's keys, not another control's
        command->setShortcutContext(Qt::WidgetShortcut);
        window.removeAction(command);
        auto *other = new QLineEdit(&window);
        other->addAction(command);
        QCOMPARE(clashesIn(&window).size(), 1);
        first->setText(u"A&provar"_s);
        QVERIFY(clashesIn(&window).isEmpty());
        auto *menu = new QMenu(&window);
        menu->addAction(u"&Copiar"_s);
        menu->addAction(u"&Colar"_s);
        QCOMPARE(clashesIn(&window).size(), 1);
    }

    void noWindowSharesAKey()
    {
        const Windows windows;
        const QStringList clashes = windows.inEachLanguage(clashesIn);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
        QVERIFY(keysOf(windows.pendentes.get()).size() >= 8); // the walk sees the screen's keys
    }

    // A button or label sized for the Portuguese text shows the others whole too.
    void noControlCutsItsText()
    {
        QWidget window;
        auto *fixed = new QPushButton(u"Aprovar"_s, &window);
        fixed->setFixedWidth(fixed->sizeHint().width());
        QVERIFY(cutTextsIn(&window).isEmpty());
        fixed->setText(u"Aprovar todas as selecionadas"_s);
        QCOMPARE(cutTextsIn(&window).size(), 1);

        const Windows windows;
        const QStringList cut = windows.inEachLanguage(cutTextsIn);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // README's table of keys says what the approval screen and the decisions window answer in
    // each language.
    void readmeListsTheKeysOfEachLanguage()
    {
        QFile readme(qEnvironmentVariable("TALIX_SOURCE_DIR") + u"/README.md"_s);
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype section = text.indexOf(u"### Keys in each language"_s);
        QVERIFY(section >= 0);

        auto pendentes = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
        auto historico =
            std::make_unique<TF_Aprovacao_Solicitacao_Novo_Detalhe>(pendentes.get(), 0);
        // which controls and commands each row names
        const QHash<QString, QStringList> pendentesRows = {
            {u"approve"_s, {u"B_Aprova"_s}},
            {u"reject"_s, {u"B_NaoAprova"_s}},
            {u"redirect"_s, {u"b_redirecionar"_s}},
            {u"decisions made (**Confirmadas**)"_s, {u"b_solicitacao"_s}},
            {u"details"_s, {u"b_detalhe"_s, u"Detalhes1"_s}},
            {u"figures panel (**Estoque**)"_s, {u"b_estoque"_s}},
            {u"absences (**Ausências**)"_s, {u"b_ausencias"_s}},
            {u"company box"_s, {u"Label8"_s}},
            {u"close"_s, {u"B_Sair"_s, u"Sair1"_s}},
        };
        const QHash<QString, QStringList> historicoRows = {
            {u"approve"_s, {u"B_Aprova"_s}},         {u"reject"_s, {u"B_NaoAprova"_s}},
            {u"cancel"_s, {u"B_Cancela"_s}},         {u"details"_s, {u"b_detalhe"_s}},
            {u"close"_s, {u"B_Sair"_s, u"Sair1"_s}},
        };
        auto ausencias = std::make_unique<TF_Ausencias>();
        const QHash<QString, QStringList> ausenciasRows = {
            {u"from"_s, {u"lblDe"_s}},
            {u"to"_s, {u"lblAte"_s}},
            {u"substitute"_s, {u"lblSubstituto"_s}},
            {u"note"_s, {u"lblObservacao"_s}},
            {u"add"_s, {u"B_Incluir"_s}},
            {u"change"_s, {u"B_Alterar"_s}},
            {u"delete"_s, {u"B_Excluir"_s}},
            {u"close"_s, {u"B_Fechar"_s}},
        };
        struct Window
        {
            QWidget *widget;
            const QHash<QString, QStringList> *rows;
        };
        const QHash<QString, Window> windows = {
            {u"approval screen"_s, {pendentes.get(), &pendentesRows}},
            {u"decisions (**Confirmadas**)"_s, {historico.get(), &historicoRows}},
            {u"absences (**Ausências**)"_s, {ausencias.get(), &ausenciasRows}},
        };

        int checked = 0;
        QString window;
        const QStringList lines = text.mid(section).split(u'\n');
        for (qsizetype i = 1; i < lines.size() && !lines.at(i).startsWith(u"#"_s); ++i) {
            if (!lines.at(i).startsWith(u'|') || lines.at(i).startsWith(u"|---"_s))
                continue;
            const QStringList cells = lines.at(i).split(u'|');
            if (cells.size() < 6 || cells.at(1).trimmed() == u"Window"_s)
                continue;
            if (!cells.at(1).trimmed().isEmpty())
                window = cells.at(1).trimmed();
            if (!windows.contains(window))
                continue;
            const Window &w = windows.value(window);
            const QStringList commands = cells.at(2).trimmed().split(u" / "_s);
            for (int language : {1, 2, 3}) {
                DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
                const QList<Key> answered = keysOf(w.widget);
                const QStringList listed = cells.at(2 + language).trimmed().split(u" / "_s);
                QCOMPARE(listed.size(), commands.size());
                for (qsizetype c = 0; c < commands.size(); ++c) {
                    QVERIFY2(w.rows->contains(commands.at(c)), qPrintable(commands.at(c)));
                    for (const QString &key : listed.at(c).split(u", "_s)) {
                        const QKeySequence sequence(key, QKeySequence::PortableText);
                        bool found = false;
                        for (const Key &k : answered)
                            found = found || (k.keys == sequence &&
                                              w.rows->value(commands.at(c)).contains(k.object));
                        QVERIFY2(found,
                                 qPrintable(u"%1, %2, language %3: %4"_s.arg(window, commands.at(c))
                                                .arg(language)
                                                .arg(key)));
                        ++checked;
                    }
                }
            }
        }
        QVERIFY(checked >= 3 * 23);
    }
};

QTEST_MAIN(TestTeclasIdiomas)
#include "tst_teclas_idiomas.moc"
