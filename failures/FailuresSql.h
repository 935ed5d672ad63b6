#pragma once

#include <QString>
#include <QStringList>

namespace talix::failuressql {

using namespace Qt::StringLiterals;

// The readable message for a raw error text.
inline const QString MensagemErro = u"select pkg_erro.mensagem_erro(:1) mensagem"_s;

// Writes the failed accounting run's inconsistencies into the work table.
inline const QString GravaInconsistencia =
    u"SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"_s;

// Discards them from the package and empties the work table, both or neither.
inline const QString ZeraInconsistencia =
    u"SELECT pkg_inconsistencia_contabil.zera_inconsistencia(); DELETE FROM talix_fis.inconsistencia_contabilizacao"_s;

inline const QStringList Inconsistencia = {
    u"SELECT i.*,"_s,
    u"       substr(i.descricao_erro, 1, 250) AS descricao"_s,
    u"  FROM talix_fis.inconsistencia_contabilizacao i"_s,
    u" ORDER BY i.data, i.especie"_s,
};

} // namespace talix::failuressql
