<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>DecisionTrailTexts</name>
    <message>
        <source>aprovada</source>
        <translation>aprobada</translation>
    </message>
    <message>
        <source>não aprovada</source>
        <translation>no aprobada</translation>
    </message>
    <message>
        <source>redirecionada</source>
        <translation>redirigida</translation>
    </message>
    <message>
        <source>cancelada</source>
        <translation>cancelada</translation>
    </message>
    <message>
        <source>alterada</source>
        <translation>modificada</translation>
    </message>
    <message>
        <source>aguardando</source>
        <translation>pendiente</translation>
    </message>
    <message>
        <source>aguardando %1</source>
        <translation>pendiente de %1</translation>
    </message>
    <message>
        <source>sem decisão</source>
        <translation>sin decisión</translation>
    </message>
</context>
<context>
    <name>FieldBinding</name>
    <message>
        <source>&apos;%1&apos; não é um número válido: digite os decimais depois de &apos;%2&apos;, sem separar os milhares.</source>
        <translation>&apos;%1&apos; no es un número válido: escriba los decimales después de &apos;%2&apos;, sin separar los miles.</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Fecha/hora del servidor es muy diferente de la computadora local.</translation>
    </message>
    <message>
        <source>O banco de dados não registra a versão dos objetos do módulo no servidor; este módulo precisa da versão %1. Peça ao administrador do banco de dados que execute talix-dbsetup.</source>
        <translation>La base de datos no registra la versión de los objetos del módulo en el servidor; este módulo necesita la versión %1. Pida al administrador de la base de datos que ejecute talix-dbsetup.</translation>
    </message>
    <message>
        <source>O banco de dados tem os objetos do módulo na versão %1; este módulo precisa da versão %2. Peça ao administrador do banco de dados que execute talix-dbsetup.</source>
        <translation>La base de datos tiene los objetos del módulo en la versión %1; este módulo necesita la versión %2. Pida al administrador de la base de datos que ejecute talix-dbsetup.</translation>
    </message>
</context>
<context>
    <name>ListingDesign</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>TALIX - Sistemas Corporativos</source>
        <translation>TALIX - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source> TALIX - Sistemas Corporativos</source>
        <translation> TALIX - Sistemas Corporativos</translation>
    </message>
</context>
<context>
    <name>ModuleApplication</name>
    <message>
        <source>Ocorreu um erro desconhecido.</source>
        <translation>Se produjo un error desconocido.</translation>
    </message>
</context>
<context>
    <name>PendingListTexts</name>
    <message>
        <source>1 solicitação selecionada, total %1</source>
        <translation>1 solicitud seleccionada, total %1</translation>
    </message>
    <message>
        <source>%1 solicitações selecionadas, total %2</source>
        <translation>%1 solicitudes seleccionadas, total %2</translation>
    </message>
    <message>
        <source>Nenhuma solicitação aguardando aprovação</source>
        <translation>Ninguna solicitud en espera de aprobación</translation>
    </message>
    <message>
        <source>1 solicitação aguardando aprovação</source>
        <translation>1 solicitud en espera de aprobación</translation>
    </message>
    <message>
        <source>%1 solicitações aguardando aprovação</source>
        <translation>%1 solicitudes en espera de aprobación</translation>
    </message>
    <message>
        <source>Aprovar 1 solicitação (total %1)</source>
        <translation>Aprobar 1 solicitud (total %1)</translation>
    </message>
    <message>
        <source>Aprovar %1 solicitações (total %2)</source>
        <translation>Aprobar %1 solicitudes (total %2)</translation>
    </message>
    <message>
        <source>Não aprovar 1 solicitação</source>
        <translation>No aprobar 1 solicitud</translation>
    </message>
    <message>
        <source>Não aprovar %1 solicitações</source>
        <translation>No aprobar %1 solicitudes</translation>
    </message>
    <message>
        <source>Redirecionar 1 solicitação</source>
        <translation>Redirigir 1 solicitud</translation>
    </message>
    <message>
        <source>Redirecionar %1 solicitações</source>
        <translation>Redirigir %1 solicitudes</translation>
    </message>
    <message>
        <source>1 aprovada</source>
        <translation>1 aprobada</translation>
    </message>
    <message>
        <source>%1 aprovadas</source>
        <translation>%1 aprobadas</translation>
    </message>
    <message>
        <source>1 não aprovada</source>
        <translation>1 no aprobada</translation>
    </message>
    <message>
        <source>%1 não aprovadas</source>
        <translation>%1 no aprobadas</translation>
    </message>
    <message>
        <source>1 redirecionada para %1</source>
        <translation>1 redirigida a %1</translation>
    </message>
    <message>
        <source>%1 redirecionadas para %2</source>
        <translation>%1 redirigidas a %2</translation>
    </message>
    <message>
        <source>1 não alterada: veja a mensagem</source>
        <translation>1 no modificada: vea el mensaje</translation>
    </message>
    <message>
        <source>%1 não alteradas: veja a mensagem</source>
        <translation>%1 no modificadas: vea el mensaje</translation>
    </message>
    <message>
        <source>parou em um erro: veja a mensagem</source>
        <translation>se detuvo en un error: vea el mensaje</translation>
    </message>
    <message>
        <source>grupo %1 – sua solicitação</source>
        <translation>grupo %1 – su solicitud</translation>
    </message>
    <message>
        <source>grupo %1 – solicitante subordinado</source>
        <translation>grupo %1 – solicitante subordinado</translation>
    </message>
    <message>
        <source>redirecionada a você em %1</source>
        <translation>redirigida a usted el %1</translation>
    </message>
    <message>
        <source>redirecionada a você</source>
        <translation>redirigida a usted</translation>
    </message>
    <message>
        <source>Você confirma as compras do grupo %1 e a solicitação é sua.</source>
        <translation>Usted confirma las compras del grupo %1 y la solicitud es suya.</translation>
    </message>
    <message>
        <source>Você confirma as compras do grupo %1 e o solicitante, %2, é seu subordinado.</source>
        <translation>Usted confirma las compras del grupo %1 y el solicitante, %2, es su subordinado.</translation>
    </message>
    <message>
        <source>Outro aprovador redirecionou esta solicitação a você em %1.</source>
        <translation>Otro aprobador le redirigió esta solicitud el %1.</translation>
    </message>
    <message>
        <source>Outro aprovador redirecionou esta solicitação a você.</source>
        <translation>Otro aprobador le redirigió esta solicitud.</translation>
    </message>
    <message>
        <source>sem custo médio</source>
        <translation>sin costo medio</translation>
    </message>
    <message>
        <source>nenhuma com custo médio</source>
        <translation>ninguna con costo medio</translation>
    </message>
    <message>
        <source>total parcial %1: %2 sem custo médio</source>
        <translation>total parcial %1: %2 sin costo medio</translation>
    </message>
    <message>
        <source>1 solicitação selecionada</source>
        <translation>1 solicitud seleccionada</translation>
    </message>
    <message>
        <source>%1 solicitações selecionadas</source>
        <translation>%1 solicitudes seleccionadas</translation>
    </message>
    <message>
        <source>Aprovar 1 solicitação</source>
        <translation>Aprobar 1 solicitud</translation>
    </message>
    <message>
        <source>Aprovar %1 solicitações</source>
        <translation>Aprobar %1 solicitudes</translation>
    </message>
    <message>
        <source>%1 redirecionou esta solicitação a você em %2.</source>
        <translation>%1 le redirigió esta solicitud el %2.</translation>
    </message>
    <message>
        <source>Comentário: %1</source>
        <translation>Comentario: %1</translation>
    </message>
    <message>
        <source>substituindo %1 até %2</source>
        <translation>sustituyendo a %1 hasta %2</translation>
    </message>
    <message>
        <source>Você substitui %1 até %2: a solicitação aguarda por %1.</source>
        <translation>Usted sustituye a %1 hasta %2: la solicitud espera a %1.</translation>
    </message>
</context>
<context>
    <name>PesquisaGlobal</name>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Operador de pesquisa desconhecido: %1</source>
        <translation>Operador de búsqueda desconocido: %1</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>La columna %1 no existe en el resultado de la búsqueda.</translation>
    </message>
</context>
<context>
    <name>StockFigureTexts</name>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Compras</source>
        <translation>Compras</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>Mes actual</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Consumo Medio</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Órdenes Pendientes</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Precio de la última compra</translation>
    </message>
</context>
<context>
    <name>talix::ApproverSearch</name>
    <message>
        <source>A janela de pesquisa não está disponível.</source>
        <translation>La ventana de búsqueda no está disponible.</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Código do usuário</source>
        <translation>Código del usuario</translation>
    </message>
</context>
<context>
    <name>talix::AttachmentFiles</name>
    <message>
        <source>Não há uma pasta do usuário onde gravar o anexo.</source>
        <translation>No hay una carpeta del usuario donde grabar el adjunto.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta dos anexos %1: %2</source>
        <translation>No se pudo crear la carpeta de los adjuntos %1: %2</translation>
    </message>
    <message>
        <source>A pasta dos anexos %1 não é uma pasta do usuário: o anexo não foi gravado.</source>
        <translation>La carpeta de los adjuntos %1 no es una carpeta del usuario: el adjunto no se grabó.</translation>
    </message>
    <message>
        <source>Não foi possível proteger a pasta dos anexos %1: %2</source>
        <translation>No se pudo proteger la carpeta de los adjuntos %1: %2</translation>
    </message>
    <message>
        <source>O anexo tem um nome de arquivo que não pode ser usado: &quot;%1&quot;.</source>
        <translation>El adjunto tiene un nombre de archivo que no se puede usar: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o anexo em %1: %2</source>
        <translation>No se pudo grabar el adjunto en %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o anexo %1: %2</source>
        <translation>No se pudo grabar el adjunto %1: %2</translation>
    </message>
</context>
<context>
    <name>talix::AttachmentsPanel</name>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Añade Adjunto</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Borra Adjunto</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>Ver Adjunto</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>Ver Adjunto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>Nombre del Archivo</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Envía al Proveedor</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Não há aplicativo que abra este arquivo. Ele foi gravado em:
%1</source>
        <translation>No hay una aplicación que abra este archivo. Se grabó en:
%1</translation>
    </message>
    <message>
        <source>O arquivo %1 tem %2 MB: o limite de um anexo é %3 MB.</source>
        <translation>El archivo %1 tiene %2 MB: el límite de un adjunto es %3 MB.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>No se pudo leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>O arquivo %1 passa do limite de um anexo, %2 MB.</source>
        <translation>El archivo %1 supera el límite de un adjunto, %2 MB.</translation>
    </message>
    <message>
        <source>Exclui o anexo %1?</source>
        <translation>¿Borra el adjunto %1?</translation>
    </message>
</context>
<context>
    <name>talix::CxGrid</name>
    <message>
        <source>&lt;Nenhum dado para exibir&gt;</source>
        <translation>&lt;Ningún dato para mostrar&gt;</translation>
    </message>
</context>
<context>
    <name>talix::DBDateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; no es una fecha válida.</translation>
    </message>
</context>
<context>
    <name>talix::DecisionBatch</name>
    <message>
        <source>%1: outro usuário a tratou depois que a lista foi lida</source>
        <translation>%1: otro usuario la procesó después de leer la lista</translation>
    </message>
    <message>
        <source>%1: não existe mais</source>
        <translation>%1: ya no existe</translation>
    </message>
    <message>
        <source>%1: já aprovada por %2 em %3</source>
        <translation>%1: ya aprobada por %2 el %3</translation>
    </message>
    <message>
        <source>%1: já não aprovada por %2 em %3</source>
        <translation>%1: ya marcada como no aprobada por %2 el %3</translation>
    </message>
    <message>
        <source>%1: a decisão foi cancelada por outro usuário</source>
        <translation>%1: otro usuario canceló la decisión</translation>
    </message>
    <message>
        <source>%1: redirecionada para %2 por outro usuário</source>
        <translation>%1: redirigida a %2 por otro usuario</translation>
    </message>
    <message>
        <source>%1: o redirecionamento foi desfeito por outro usuário</source>
        <translation>%1: otro usuario deshizo la redirección</translation>
    </message>
    <message>
        <source>As solicitações abaixo não foram alteradas, pois outro usuário as tratou depois que a lista foi lida:</source>
        <translation>Las siguientes solicitudes no se modificaron porque otro usuario las procesó después de leer la lista:</translation>
    </message>
    <message>
        <source>A lista será atualizada.</source>
        <translation>La lista se actualizará.</translation>
    </message>
    <message>
        <source>%1 solicitações não foram alteradas, pois outro usuário as tratou depois que a lista foi lida. A lista será atualizada; a relação está em Detalhes.</source>
        <translation>%1 solicitudes no se modificaron porque otro usuario las procesó después de leer la lista. La lista se actualizará; la relación está en Detalles.</translation>
    </message>
    <message>
        <source>%1: recusada pelo servidor (veja a mensagem anterior)</source>
        <translation>%1: rechazada por el servidor (vea el mensaje anterior)</translation>
    </message>
    <message>
        <source>%1: não chegou a ser gravada</source>
        <translation>%1: no llegó a grabarse</translation>
    </message>
    <message>
        <source>Decididas:</source>
        <translation>Decididas:</translation>
    </message>
    <message>
        <source>Não alteradas:</source>
        <translation>No modificadas:</translation>
    </message>
    <message>
        <source>Sem confirmação do servidor (confira quando a lista for lida de novo):</source>
        <translation>Sin confirmación del servidor (verifique cuando la lista se lea de nuevo):</translation>
    </message>
    <message>
        <source>A conexão caiu no meio da gravação: %1 de %2 solicitações foram decididas.</source>
        <translation>La conexión se perdió durante la grabación: se decidieron %1 de %2 solicitudes.</translation>
    </message>
    <message>
        <source>A gravação parou no erro mostrado: %1 de %2 solicitações foram decididas.</source>
        <translation>La grabación se detuvo en el error mostrado: se decidieron %1 de %2 solicitudes.</translation>
    </message>
    <message>
        <source>A relação está em Detalhes.</source>
        <translation>La relación está en Detalles.</translation>
    </message>
    <message>
        <source>%1: entrou no processo de compra %2/%3</source>
        <translation>%1: entró en el proceso de compra %2/%3</translation>
    </message>
    <message>
        <source>%1: voltou a aguardar confirmação por outro usuário</source>
        <translation>%1: otro usuario la devolvió a la espera de confirmación</translation>
    </message>
    <message>
        <source>%1: já aprovada por você em %2</source>
        <translation>%1: ya aprobada por usted el %2</translation>
    </message>
    <message>
        <source>%1: já não aprovada por você em %2</source>
        <translation>%1: ya no aprobada por usted el %2</translation>
    </message>
    <message>
        <source>As solicitações abaixo não foram alteradas, pois já tinham sido tratadas depois que a lista foi lida:</source>
        <translation>Las siguientes solicitudes no se modificaron porque ya se habían procesado después de leer la lista:</translation>
    </message>
    <message>
        <source>%1 solicitações não foram alteradas, pois já tinham sido tratadas depois que a lista foi lida. A lista será atualizada; a relação está em Detalhes.</source>
        <translation>%1 solicitudes no se modificaron porque ya se habían procesado después de leer la lista. La lista se actualizará; la relación está en Detalles.</translation>
    </message>
</context>
<context>
    <name>talix::FormBase</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un título&gt;</translation>
    </message>
</context>
<context>
    <name>talix::HistoryTexts</name>
    <message>
        <source>Aprovar 1 solicitação</source>
        <translation>Aprobar 1 solicitud</translation>
    </message>
    <message>
        <source>Aprovar %1 solicitações</source>
        <translation>Aprobar %1 solicitudes</translation>
    </message>
    <message>
        <source>Não aprovar 1 solicitação</source>
        <translation>No aprobar 1 solicitud</translation>
    </message>
    <message>
        <source>Não aprovar %1 solicitações</source>
        <translation>No aprobar %1 solicitudes</translation>
    </message>
    <message>
        <source>Cancelar a decisão de 1 solicitação</source>
        <translation>Cancelar la decisión de 1 solicitud</translation>
    </message>
    <message>
        <source>Cancelar a decisão de %1 solicitações</source>
        <translation>Cancelar la decisión de %1 solicitudes</translation>
    </message>
    <message>
        <source>e mais %1</source>
        <translation>y %1 más</translation>
    </message>
    <message>
        <source>1 já aprovada por outro aprovador será aprovada em seu nome</source>
        <translation>1 ya aprobada por otro aprobador quedará aprobada en su nombre</translation>
    </message>
    <message>
        <source>%1 já aprovadas por outro aprovador serão aprovadas em seu nome</source>
        <translation>%1 ya aprobadas por otro aprobador quedarán aprobadas en su nombre</translation>
    </message>
    <message>
        <source>1 já não aprovada por outro aprovador ficará não aprovada em seu nome</source>
        <translation>1 ya no aprobada por otro aprobador quedará no aprobada en su nombre</translation>
    </message>
    <message>
        <source>%1 já não aprovadas por outro aprovador ficarão não aprovadas em seu nome</source>
        <translation>%1 ya no aprobadas por otro aprobador quedarán no aprobadas en su nombre</translation>
    </message>
    <message>
        <source>1 aprovada</source>
        <translation>1 aprobada</translation>
    </message>
    <message>
        <source>%1 aprovadas</source>
        <translation>%1 aprobadas</translation>
    </message>
    <message>
        <source>1 não aprovada</source>
        <translation>1 no aprobada</translation>
    </message>
    <message>
        <source>%1 não aprovadas</source>
        <translation>%1 no aprobadas</translation>
    </message>
    <message>
        <source>1 decisão cancelada</source>
        <translation>1 decisión cancelada</translation>
    </message>
    <message>
        <source>%1 decisões canceladas</source>
        <translation>%1 decisiones canceladas</translation>
    </message>
    <message>
        <source>Nenhuma solicitação foi alterada: veja a mensagem</source>
        <translation>Ninguna solicitud fue modificada: vea el mensaje</translation>
    </message>
    <message>
        <source>Nenhuma solicitação foi alterada</source>
        <translation>Ninguna solicitud fue modificada</translation>
    </message>
    <message>
        <source>1 não alterada: veja a mensagem</source>
        <translation>1 no modificada: vea el mensaje</translation>
    </message>
    <message>
        <source>%1 não alteradas: veja a mensagem</source>
        <translation>%1 no modificadas: vea el mensaje</translation>
    </message>
    <message>
        <source>parou em um erro: veja a mensagem</source>
        <translation>se detuvo en un error: vea el mensaje</translation>
    </message>
    <message>
        <source>1 solicitação selecionada</source>
        <translation>1 solicitud seleccionada</translation>
    </message>
    <message>
        <source>%1 solicitações selecionadas</source>
        <translation>%1 solicitudes seleccionadas</translation>
    </message>
    <message>
        <source>Nenhuma solicitação listada</source>
        <translation>Ninguna solicitud listada</translation>
    </message>
    <message>
        <source>1 solicitação listada</source>
        <translation>1 solicitud listada</translation>
    </message>
    <message>
        <source>%1 solicitações listadas</source>
        <translation>%1 solicitudes listadas</translation>
    </message>
</context>
<context>
    <name>talix::RequestState</name>
    <message>
        <source>Comprada</source>
        <translation>Comprada</translation>
    </message>
    <message>
        <source>Em compra</source>
        <translation>En compra</translation>
    </message>
    <message>
        <source>Baixada em %1</source>
        <translation>Dada de baja el %1</translation>
    </message>
    <message>
        <source>Aprovada</source>
        <translation>Aprobada</translation>
    </message>
    <message>
        <source>Aprovada por %1 em %2</source>
        <translation>Aprobada por %1 el %2</translation>
    </message>
    <message>
        <source>Não aprovada</source>
        <translation>No aprobada</translation>
    </message>
    <message>
        <source>Não aprovada por %1 em %2</source>
        <translation>No aprobada por %1 el %2</translation>
    </message>
    <message>
        <source>Aguardando</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Aguardando (redirecionada para %1)</source>
        <translation>En espera (redirigida a %1)</translation>
    </message>
    <message>
        <source>Sem decisão</source>
        <translation>Sin decisión</translation>
    </message>
    <message>
        <source>%1: só uma solicitação que aguarda aprovação pode ser alterada ou excluída.</source>
        <translation>%1: solo una solicitud que espera aprobación puede modificarse o eliminarse.</translation>
    </message>
</context>
<context>
    <name>talix::RequestView</name>
    <message>
        <source>A solicitação %1/%2 não foi encontrada: outro usuário pode tê-la excluído.</source>
        <translation>No se encontró la solicitud %1/%2: otro usuario puede haberla eliminado.</translation>
    </message>
</context>
<context>
    <name>talix::StockFiguresPanel</name>
    <message>
        <source>O material não tem estoque ativo neste almoxarifado.</source>
        <translation>El material no tiene stock activo en este almacén.</translation>
    </message>
    <message>
        <source>Não foi possível ler os números: %1</source>
        <translation>No fue posible leer las cifras: %1</translation>
    </message>
    <message>
        <source>Nenhuma solicitação</source>
        <translation>Ninguna solicitud</translation>
    </message>
</context>
<context>
    <name>talix::TF_Aprovacao_Solicitacao_Novo</name>
    <message>
        <source>Confirmação de Solicitações de Compra</source>
        <translation>Confirmación de solicitudes de compra</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Detalhes da solicitação</source>
        <translation>Detalles de la solicitud</translation>
    </message>
    <message>
        <source>&amp;Empresa</source>
        <translation>&amp;Empresa</translation>
    </message>
    <message>
        <source>&amp;Aprovar</source>
        <translation>&amp;Aprobar</translation>
    </message>
    <message>
        <source>Aprova solicitação</source>
        <translation>Aprueba la solicitud</translation>
    </message>
    <message>
        <source>&amp;Não Aprovar</source>
        <translation>&amp;No aprobar</translation>
    </message>
    <message>
        <source>Não aprova solicitação</source>
        <translation>No aprueba la solicitud</translation>
    </message>
    <message>
        <source>&amp;Confirmadas</source>
        <translation>&amp;Confirmadas</translation>
    </message>
    <message>
        <source>Solcitações Confirmadas</source>
        <translation>Solicitudes confirmadas</translation>
    </message>
    <message>
        <source>&amp;Redirecionar</source>
        <translation>&amp;Redirigir</translation>
    </message>
    <message>
        <source>Redireciona solicitação</source>
        <translation>Redirige la solicitud</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Unid.</translation>
    </message>
    <message>
        <source>Qtde.</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar a(s) solicitação(s) !</source>
        <translation>ATENCIÓN: ¡Es necesario seleccionar la(s) solicitud(es) !</translation>
    </message>
    <message>
        <source>Es&amp;toque</source>
        <translation>S&amp;tock</translation>
    </message>
    <message>
        <source>Mostra ou esconde o estoque, o consumo e as compras da solicitação atual</source>
        <translation>Muestra u oculta el stock, el consumo y las compras de la solicitud actual</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Nenhuma solicitação aguardando aprovação</source>
        <translation>Ninguna solicitud en espera de aprobación</translation>
    </message>
    <message>
        <source>Solicitação %1</source>
        <translation>Solicitud %1</translation>
    </message>
    <message>
        <source>Sem conexão com o servidor de banco de dados.</source>
        <translation>Sin conexión con el servidor de base de datos.</translation>
    </message>
    <message>
        <source>A lista será lida de novo assim que o servidor responder.</source>
        <translation>La lista se leerá de nuevo en cuanto el servidor responda.</translation>
    </message>
    <message>
        <source>A&amp;usências…</source>
        <translation>A&amp;usencias…</translation>
    </message>
    <message>
        <source>Suas ausências e quem decide por você enquanto isso</source>
        <translation>Sus ausencias y quién decide por usted mientras tanto</translation>
    </message>
</context>
<context>
    <name>talix::TF_Aprovacao_Solicitacao_Novo_Detalhe</name>
    <message>
        <source>Detalhe da Aprovação de Solicitação</source>
        <translation>Detalle de la aprobación de solicitudes</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Detalhes da solicitação</source>
        <translation>Detalles de la solicitud</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Confirmadas</source>
        <translation>Confirmadas</translation>
    </message>
    <message>
        <source>Não Confirmadas</source>
        <translation>No confirmadas</translation>
    </message>
    <message>
        <source>&amp;Filtrar</source>
        <translation>&amp;Filtrar</translation>
    </message>
    <message>
        <source>&amp;Aprovar</source>
        <translation>&amp;Aprobar</translation>
    </message>
    <message>
        <source>Aprova solcitação</source>
        <translation>Aprueba la solicitud</translation>
    </message>
    <message>
        <source>&amp;Não Aprovar</source>
        <translation>&amp;No aprobar</translation>
    </message>
    <message>
        <source>Não aprova solicitação</source>
        <translation>No aprueba la solicitud</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancelar situação de aprovação</source>
        <translation>Cancelar la situación de aprobación</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
    <message>
        <source>Período inicial e/ou final não podem ficar em branco !</source>
        <translation>¡El período inicial y/o final no pueden quedar en blanco !</translation>
    </message>
    <message>
        <source>Período inicial não pode ser maior que o final !</source>
        <translation>¡El período inicial no puede ser mayor que el final !</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar a(s) solicitação(s) !</source>
        <translation>ATENCIÓN: ¡Es necesario seleccionar la(s) solicitud(es) !</translation>
    </message>
    <message>
        <source>Nenhuma solicitação decidida no período</source>
        <translation>Ninguna solicitud decidida en el período</translation>
    </message>
    <message>
        <source>Nenhuma solicitação listada: o período informado não é válido. Corrija as datas para ler a lista.</source>
        <translation>Ninguna solicitud listada: el período informado no es válido. Corrija las fechas para leer la lista.</translation>
    </message>
    <message>
        <source>Decidida por</source>
        <translation>Decidida por</translation>
    </message>
    <message>
        <source>Em</source>
        <translation>El</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>%1, substituindo %2</source>
        <translation>%1, sustituyendo a %2</translation>
    </message>
</context>
<context>
    <name>talix::TF_Ausencias</name>
    <message>
        <source>Ausências</source>
        <translation>Ausencias</translation>
    </message>
    <message>
        <source>De</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>Até</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Substituto</source>
        <translation>Sustituto</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>&amp;De</source>
        <translation>&amp;Desde</translation>
    </message>
    <message>
        <source>a&amp;té</source>
        <translation>&amp;hasta</translation>
    </message>
    <message>
        <source>&amp;Substituto</source>
        <translation>&amp;Sustituto</translation>
    </message>
    <message>
        <source>Escolher o substituto (F3)</source>
        <translation>Elegir el sustituto (F3)</translation>
    </message>
    <message>
        <source>&amp;Observação</source>
        <translation>&amp;Observación</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation>&amp;Incluir</translation>
    </message>
    <message>
        <source>A&amp;lterar</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>E&amp;xcluir</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Escolha o substituto (F3).</source>
        <translation>Elija el sustituto (F3).</translation>
    </message>
    <message>
        <source>O último dia da ausência não pode ser anterior ao primeiro.</source>
        <translation>El último día de la ausencia no puede ser anterior al primero.</translation>
    </message>
    <message>
        <source>A ausência já terminou: informe um período que chegue a hoje ou depois.</source>
        <translation>Esa ausencia ya terminó: informe un período que llegue a hoy o después.</translation>
    </message>
    <message>
        <source>O período se sobrepõe a outra ausência sua. Altere aquela ausência ou escolha outras datas.</source>
        <translation>El período se superpone a otra ausencia suya. Modifique esa ausencia o elija otras fechas.</translation>
    </message>
    <message>
        <source>Você não pode ser o seu próprio substituto.</source>
        <translation>Usted no puede ser su propio sustituto.</translation>
    </message>
    <message>
        <source>Só o próprio usuário ou um administrador pode alterar estas ausências.</source>
        <translation>Solo el propio usuario o un administrador puede modificar estas ausencias.</translation>
    </message>
    <message>
        <source>Esta ausência foi alterada ou excluída em outra sessão depois de lida. A lista foi lida de novo; o que você digitou continua nos campos.</source>
        <translation>Esta ausencia fue modificada o eliminada en otra sesión después de leída. La lista se leyó de nuevo; lo que usted escribió sigue en los campos.</translation>
    </message>
    <message>
        <source>Escolha na lista a ausência a alterar.</source>
        <translation>Elija en la lista la ausencia a modificar.</translation>
    </message>
    <message>
        <source>Escolha na lista a ausência a excluir.</source>
        <translation>Elija en la lista la ausencia a eliminar.</translation>
    </message>
    <message>
        <source>Excluir a ausência de %1 a %2?</source>
        <translation>¿Eliminar la ausencia del %1 al %2?</translation>
    </message>
</context>
<context>
    <name>talix::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar los detalles del elemento seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>talix::TF_DetailGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <comment>menu</comment>
        <translation>&amp;Grava</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>A janela não tem registro para trabalhar.</source>
        <translation>La ventana no tiene registro con que trabajar.</translation>
    </message>
    <message>
        <source>O registro não foi excluído: outro usuário o alterou ou excluiu depois que ele foi lido. Nada foi gravado.</source>
        <translation>El registro no fue eliminado: otro usuario lo modificó o eliminó después de leído. No se grabó nada.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: outro usuário o alterou ou excluiu depois que ele foi lido. O que você digitou continua na janela.</source>
        <translation>El registro no fue grabado: otro usuario lo modificó o eliminó después de leído. Lo que usted escribió sigue en la ventana.</translation>
    </message>
</context>
<context>
    <name>talix::TF_Detalhe_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Detalle de la Solicitud de Compra</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo de Solicitud</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Adjuntos</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Entrega Prev.</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden de Servicio</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>¿Prioridad de Compra?</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Clasificación del Consumo</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Solicitações pendentes do material</source>
        <translation>Solicitudes pendientes del material</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Búsqueda (F3)</translation>
    </message>
    <message>
        <source>%1/%2 de %3: %4 (%5)</source>
        <translation>%1/%2 del %3: %4 (%5)</translation>
    </message>
    <message>
        <source>aguardando aprovação</source>
        <translation>esperando aprobación</translation>
    </message>
    <message>
        <source>aprovada</source>
        <translation>aprobada</translation>
    </message>
    <message>
        <source>Não há outras solicitações pendentes deste material.</source>
        <translation>No hay otras solicitudes pendientes de este material.</translation>
    </message>
    <message>
        <source>Solicitações pendentes deste material:</source>
        <translation>Solicitudes pendientes de este material:</translation>
    </message>
    <message>
        <source>A janela de pesquisa não está disponível.</source>
        <translation>La ventana de búsqueda no está disponible.</translation>
    </message>
    <message>
        <source>Material bloqueado</source>
        <translation>Material bloqueado</translation>
    </message>
    <message>
        <source>O material %1 está bloqueado para compras.</source>
        <translation>El material %1 está bloqueado para compras.</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Quando</source>
        <translation>Cuándo</translation>
    </message>
    <message>
        <source>Quem</source>
        <translation>Quién</translation>
    </message>
    <message>
        <source>Ação</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>De → para</source>
        <translation>De → a</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Nenhuma decisão registrada para esta solicitação</source>
        <translation>Ninguna decisión registrada para esta solicitud</translation>
    </message>
    <message>
        <source>Não há material de código %1.</source>
        <translation>No hay material con código %1.</translation>
    </message>
    <message>
        <source>O material %1 está inativo.</source>
        <translation>El material %1 está inactivo.</translation>
    </message>
    <message>
        <source>Informe o material da solicitação.</source>
        <translation>Informe el material de la solicitud.</translation>
    </message>
    <message>
        <source>Informe a quantidade, maior que zero.</source>
        <translation>Informe la cantidad, mayor que cero.</translation>
    </message>
    <message>
        <source>O material não tem unidade de medida: escolha outro material ou peça o cadastro da unidade.</source>
        <translation>El material no tiene unidad de medida: elija otro material o solicite el registro de la unidad.</translation>
    </message>
    <message>
        <source>Seu usuário não está ligado a um funcionário ativo: a solicitação não teria quem a aprove. Peça o cadastro ao departamento pessoal.</source>
        <translation>Su usuario no está vinculado a un empleado activo: nadie podría aprobar la solicitud. Solicite el registro al departamento de personal.</translation>
    </message>
    <message>
        <source>Solicitação %1/%2 gravada: aguarda aprovação.</source>
        <translation>Solicitud %1/%2 grabada: espera aprobación.</translation>
    </message>
    <message>
        <source>Nada foi excluído.</source>
        <translation>No se eliminó nada.</translation>
    </message>
    <message>
        <source>Nada foi gravado; o que você digitou continua na janela.</source>
        <translation>No se grabó nada; lo que usted escribió sigue en la ventana.</translation>
    </message>
    <message>
        <source>A solicitação %1 foi excluída por outro usuário depois que você a abriu. %2</source>
        <translation>La solicitud %1 fue eliminada por otro usuario después de que usted la abrió. %2</translation>
    </message>
    <message>
        <source>Um anexo da solicitação %1 foi alterado ou excluído por outro usuário depois que você a abriu. %2</source>
        <translation>Un adjunto de la solicitud %1 fue modificado o eliminado por otro usuario después de que usted la abrió. %2</translation>
    </message>
    <message>
        <source>A solicitação %1 mudou depois que você a abriu: %2. %3</source>
        <translation>La solicitud %1 cambió después de que usted la abrió: %2. %3</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
</context>
<context>
    <name>talix::TF_EntryGrid2</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de verificación</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
    <message>
        <source>Nenhum registro encontrado para o filtro</source>
        <translation>Ningún registro encontrado para el filtro</translation>
    </message>
</context>
<context>
    <name>talix::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Mensaje mostrado ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Mensaje técnico ******</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida. Quando o servidor estiver disponível, repita a ação: a conexão é refeita automaticamente.</source>
        <translation>Se perdió la conexión con el servidor de base de datos. Cuando el servidor esté disponible, repita la acción: la conexión se restablece automáticamente.</translation>
    </message>
</context>
<context>
    <name>talix::TF_FiltroGlobal</name>
    <message>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Diferente de</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operadores</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agrega &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quita</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Diferente</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Menor</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Menor o igual</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Mayor o igual</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Abre paréntesis</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Cierra paréntesis</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Verifique si el CRITERIO DE SELECCIÓN no tiene errores.</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>¡Ningún campo fue seleccionado!</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Valor inicial</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Valor final</translation>
    </message>
</context>
<context>
    <name>talix::TF_HomologacaoFornecedoresBRCJustificativa</name>
    <message>
        <source>Revogar Homologação Fornecedor</source>
        <translation>Revocar homologación de proveedor</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Atenção! É necessário informar uma Justificativa com pelo menos 15 caracteres! </source>
        <translation>¡Atención! ¡Es necesario indicar una justificación de al menos 15 caracteres! </translation>
    </message>
</context>
<context>
    <name>talix::TF_Login_Confirmacao</name>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Introduzca el nombre de usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡La contraseña y el usuario no coinciden !</translation>
    </message>
    <message>
        <source>Digite a senha</source>
        <translation>Escriba la contraseña</translation>
    </message>
    <message>
        <source>Co&amp;mentário</source>
        <translation>Co&amp;mentario</translation>
    </message>
    <message>
        <source>Opcional: fica registrado com a decisão (até %1 caracteres)</source>
        <translation>Opcional: queda registrado con la decisión (hasta %1 caracteres)</translation>
    </message>
    <message>
        <source>Esta empresa exige o motivo para não aprovar: escreva-o em Comentário, com pelo menos %1 caracteres.</source>
        <translation>Esta empresa exige el motivo para no aprobar: escríbalo en Comentario, con al menos %1 caracteres.</translation>
    </message>
</context>
<context>
    <name>talix::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>talix::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>talix::TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
</context>
<context>
    <name>talix::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Indique una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>talix::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de inconsistencias de contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Talix - Sistemas Corporativos - RB</source>
        <translation>Talix - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>talix::TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>talix::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>talix::TF_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Solicitud de Compra</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Nenhuma solicitação encontrada para o filtro</source>
        <translation>Ninguna solicitud encontrada para el filtro</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não pode ser excluída. %3</source>
        <translation>La solicitud %1/%2 no puede eliminarse. %3</translation>
    </message>
    <message>
        <source>Motivo: %1</source>
        <translation>Motivo: %1</translation>
    </message>
</context>
<context>
    <name>talix::TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>talix::prompts</name>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
</context>
<context>
    <name>talix::report::Report</name>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>No se pudo iniciar la impresión del informe.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar uma nova página do relatório.</source>
        <translation>No se pudo iniciar una nueva página del informe.</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão está configurada neste computador.</source>
        <translation>No hay ninguna impresora predeterminada configurada en este equipo.</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Salvar como PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
</context>
</TS>
