#pragma once

#include "dbaccess/Query.h"

#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace talix::db {
class DataSource;
}

namespace talix {

class CxGrid;
class SpeedButton;

// A purchase request's attachments: the files in a grid with their description and supplier
// flag, added, deleted and opened from the buttons beside it or the grid's menu. Changes stay
// in the query's cache until the request is saved, and go in its transaction.
class AttachmentsPanel : public QWidget
{
    Q_OBJECT

public:
    // `request` gives the record the attachments belong to (none while there is none); files
    // are added and deleted only while that record is being edited. `font` is the window's: the
    // panel may be built before it has a parent, and its grid sizes its rows when built.
    AttachmentsPanel(std::function<const db::Query *()> request, const QFont &font,
                     QWidget *parent = nullptr);
    ~AttachmentsPanel() override;

    db::Query *Q_Anexos;
    db::DataSource *DS_Anexos;
    db::UpdateSql UPD_Anexos;
    CxGrid *cxGrid5;
    SpeedButton *B_AdicionaAnexo;
    SpeedButton *B_ExcluiAnexo;
    SpeedButton *B_VisualizaAnexo;
    QAction *VisualizaAnexo1;

    // The grid's menu, owned by the window: `add` and `remove` are bound here, viewing is
    // added to it.
    void useMenu(QMenu *menu, QAction *add, QAction *remove);

    // Asks for a file and adds it, within the size limit.
    void add();
    // Deletes the current attachment once the user confirms.
    void remove();
    // Writes the current attachment to the private folder and opens it.
    void view();

    // Reads the attachments of `request`, dropping what was not saved.
    void load(const db::Query &request);
    // A description being typed counts as a change.
    void postTyped();
    // Writes the changes inside the request's save; new rows take the key `request` now has.
    void save(const db::Query &request);
    // The request's save committed: the cache forgets what it wrote.
    void saved();
    void cancel();
    bool hasChanges() const;
    // Attachments gone through and opened, not changed.
    void makeViewOnly();

    // The largest file an attachment may be, in bytes: "Anexos/tamanho_maximo_mb" of the
    // settings file, 10 MB when not set.
    static qint64 maxFileSize();

    void retranslateUi();

private:
    bool editing() const;

    std::function<const db::Query *()> m_request;
};

} // namespace talix
