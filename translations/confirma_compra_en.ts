<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>DecisionTrailTexts</name>
    <message>
        <source>aprovada</source>
        <translation>approved</translation>
    </message>
    <message>
        <source>não aprovada</source>
        <translation>not approved</translation>
    </message>
    <message>
        <source>redirecionada</source>
        <translation>redirected</translation>
    </message>
    <message>
        <source>cancelada</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>alterada</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>aguardando</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>aguardando %1</source>
        <translation>waiting for %1</translation>
    </message>
    <message>
        <source>sem decisão</source>
        <translation>no decision</translation>
    </message>
</context>
<context>
    <name>FieldBinding</name>
    <message>
        <source>&apos;%1&apos; não é um número válido: digite os decimais depois de &apos;%2&apos;, sem separar os milhares.</source>
        <translation>&apos;%1&apos; is not a valid number: type the decimals after &apos;%2&apos;, without thousands separators.</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Server date/time is very different from the local computer.</translation>
    </message>
    <message>
        <source>O banco de dados não registra a versão dos objetos do módulo no servidor; este módulo precisa da versão %1. Peça ao administrador do banco de dados que execute talix-dbsetup.</source>
        <translation>The database does not record the version of the module&apos;s server objects; this module needs version %1. Ask the database administrator to run talix-dbsetup.</translation>
    </message>
    <message>
        <source>O banco de dados tem os objetos do módulo na versão %1; este módulo precisa da versão %2. Peça ao administrador do banco de dados que execute talix-dbsetup.</source>
        <translation>The database holds the module&apos;s server objects at version %1; this module needs version %2. Ask the database administrator to run talix-dbsetup.</translation>
    </message>
</context>
<context>
    <name>ListingDesign</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>TALIX - Sistemas Corporativos</source>
        <translation>TALIX - Corporate Systems</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source> TALIX - Sistemas Corporativos</source>
        <translation> TALIX - Corporate Systems</translation>
    </message>
</context>
<context>
    <name>ModuleApplication</name>
    <message>
        <source>Ocorreu um erro desconhecido.</source>
        <translation>An unknown error occurred.</translation>
    </message>
</context>
<context>
    <name>PendingListTexts</name>
    <message>
        <source>1 solicitação selecionada, total %1</source>
        <translation>1 request selected, total %1</translation>
    </message>
    <message>
        <source>%1 solicitações selecionadas, total %2</source>
        <translation>%1 requests selected, total %2</translation>
    </message>
    <message>
        <source>Nenhuma solicitação aguardando aprovação</source>
        <translation>No request waiting for approval</translation>
    </message>
    <message>
        <source>1 solicitação aguardando aprovação</source>
        <translation>1 request waiting for approval</translation>
    </message>
    <message>
        <source>%1 solicitações aguardando aprovação</source>
        <translation>%1 requests waiting for approval</translation>
    </message>
    <message>
        <source>Aprovar 1 solicitação (total %1)</source>
        <translation>Approve 1 request (total %1)</translation>
    </message>
    <message>
        <source>Aprovar %1 solicitações (total %2)</source>
        <translation>Approve %1 requests (total %2)</translation>
    </message>
    <message>
        <source>Não aprovar 1 solicitação</source>
        <translation>Reject 1 request</translation>
    </message>
    <message>
        <source>Não aprovar %1 solicitações</source>
        <translation>Reject %1 requests</translation>
    </message>
    <message>
        <source>Redirecionar 1 solicitação</source>
        <translation>Redirect 1 request</translation>
    </message>
    <message>
        <source>Redirecionar %1 solicitações</source>
        <translation>Redirect %1 requests</translation>
    </message>
    <message>
        <source>1 aprovada</source>
        <translation>1 approved</translation>
    </message>
    <message>
        <source>%1 aprovadas</source>
        <translation>%1 approved</translation>
    </message>
    <message>
        <source>1 não aprovada</source>
        <translation>1 rejected</translation>
    </message>
    <message>
        <source>%1 não aprovadas</source>
        <translation>%1 rejected</translation>
    </message>
    <message>
        <source>1 redirecionada para %1</source>
        <translation>1 redirected to %1</translation>
    </message>
    <message>
        <source>%1 redirecionadas para %2</source>
        <translation>%1 redirected to %2</translation>
    </message>
    <message>
        <source>1 não alterada: veja a mensagem</source>
        <translation>1 not changed: see the message</translation>
    </message>
    <message>
        <source>%1 não alteradas: veja a mensagem</source>
        <translation>%1 not changed: see the message</translation>
    </message>
    <message>
        <source>parou em um erro: veja a mensagem</source>
        <translation>stopped at an error: see the message</translation>
    </message>
    <message>
        <source>grupo %1 – sua solicitação</source>
        <translation>group %1 – your request</translation>
    </message>
    <message>
        <source>grupo %1 – solicitante subordinado</source>
        <translation>group %1 – requester reports to you</translation>
    </message>
    <message>
        <source>redirecionada a você em %1</source>
        <translation>redirected to you on %1</translation>
    </message>
    <message>
        <source>redirecionada a você</source>
        <translation>redirected to you</translation>
    </message>
    <message>
        <source>Você confirma as compras do grupo %1 e a solicitação é sua.</source>
        <translation>You confirm the purchases of group %1 and the request is yours.</translation>
    </message>
    <message>
        <source>Você confirma as compras do grupo %1 e o solicitante, %2, é seu subordinado.</source>
        <translation>You confirm the purchases of group %1 and the requester, %2, reports to you.</translation>
    </message>
    <message>
        <source>Outro aprovador redirecionou esta solicitação a você em %1.</source>
        <translation>Another approver redirected this request to you on %1.</translation>
    </message>
    <message>
        <source>Outro aprovador redirecionou esta solicitação a você.</source>
        <translation>Another approver redirected this request to you.</translation>
    </message>
    <message>
        <source>sem custo médio</source>
        <translation>no average cost</translation>
    </message>
    <message>
        <source>nenhuma com custo médio</source>
        <translation>none with an average cost</translation>
    </message>
    <message>
        <source>total parcial %1: %2 sem custo médio</source>
        <translation>partial total %1: %2 without an average cost</translation>
    </message>
    <message>
        <source>1 solicitação selecionada</source>
        <translation>1 request selected</translation>
    </message>
    <message>
        <source>%1 solicitações selecionadas</source>
        <translation>%1 requests selected</translation>
    </message>
    <message>
        <source>Aprovar 1 solicitação</source>
        <translation>Approve 1 request</translation>
    </message>
    <message>
        <source>Aprovar %1 solicitações</source>
        <translation>Approve %1 requests</translation>
    </message>
    <message>
        <source>%1 redirecionou esta solicitação a você em %2.</source>
        <translation>%1 redirected this request to you on %2.</translation>
    </message>
    <message>
        <source>Comentário: %1</source>
        <translation>Comment: %1</translation>
    </message>
    <message>
        <source>substituindo %1 até %2</source>
        <translation>standing in for %1 until %2</translation>
    </message>
    <message>
        <source>Você substitui %1 até %2: a solicitação aguarda por %1.</source>
        <translation>You stand in for %1 until %2: the request is waiting for %1.</translation>
    </message>
</context>
<context>
    <name>PesquisaGlobal</name>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Operador de pesquisa desconhecido: %1</source>
        <translation>Unknown search operator: %1</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no resultado da pesquisa.</source>
        <translation>Column %1 does not exist in the search result.</translation>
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
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Compras</source>
        <translation>Purchasing</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Last month</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Average Consumption</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Last purchase price</translation>
    </message>
</context>
<context>
    <name>talix::ApproverSearch</name>
    <message>
        <source>A janela de pesquisa não está disponível.</source>
        <translation>The search window is not available.</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Código do usuário</source>
        <translation>User code</translation>
    </message>
</context>
<context>
    <name>talix::AttachmentFiles</name>
    <message>
        <source>Não há uma pasta do usuário onde gravar o anexo.</source>
        <translation>There is no user folder to write the attachment to.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta dos anexos %1: %2</source>
        <translation>Could not create the attachments folder %1: %2</translation>
    </message>
    <message>
        <source>A pasta dos anexos %1 não é uma pasta do usuário: o anexo não foi gravado.</source>
        <translation>The attachments folder %1 is not a folder of the user: the attachment was not written.</translation>
    </message>
    <message>
        <source>Não foi possível proteger a pasta dos anexos %1: %2</source>
        <translation>Could not protect the attachments folder %1: %2</translation>
    </message>
    <message>
        <source>O anexo tem um nome de arquivo que não pode ser usado: &quot;%1&quot;.</source>
        <translation>The attachment has a file name that cannot be used: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o anexo em %1: %2</source>
        <translation>Could not write the attachment in %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o anexo %1: %2</source>
        <translation>Could not write the attachment %1: %2</translation>
    </message>
</context>
<context>
    <name>talix::AttachmentsPanel</name>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Add Attachment</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Delete Attachment</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>View Attachment</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>View Attachment</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Send to Supplier</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Não há aplicativo que abra este arquivo. Ele foi gravado em:
%1</source>
        <translation>No application opens this file. It was written to:
%1</translation>
    </message>
    <message>
        <source>O arquivo %1 tem %2 MB: o limite de um anexo é %3 MB.</source>
        <translation>The file %1 is %2 MB: the limit for an attachment is %3 MB.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>Could not read the file %1: %2</translation>
    </message>
    <message>
        <source>O arquivo %1 passa do limite de um anexo, %2 MB.</source>
        <translation>The file %1 is over the attachment limit, %2 MB.</translation>
    </message>
    <message>
        <source>Exclui o anexo %1?</source>
        <translation>Delete the attachment %1?</translation>
    </message>
</context>
<context>
    <name>talix::CxGrid</name>
    <message>
        <source>&lt;Nenhum dado para exibir&gt;</source>
        <translation>&lt;No data to display&gt;</translation>
    </message>
</context>
<context>
    <name>talix::DBDateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; is not a valid date.</translation>
    </message>
</context>
<context>
    <name>talix::DecisionBatch</name>
    <message>
        <source>%1: outro usuário a tratou depois que a lista foi lida</source>
        <translation>%1: another user handled it after the list was read</translation>
    </message>
    <message>
        <source>%1: não existe mais</source>
        <translation>%1: no longer exists</translation>
    </message>
    <message>
        <source>%1: já aprovada por %2 em %3</source>
        <translation>%1: already approved by %2 on %3</translation>
    </message>
    <message>
        <source>%1: já não aprovada por %2 em %3</source>
        <translation>%1: already rejected by %2 on %3</translation>
    </message>
    <message>
        <source>%1: a decisão foi cancelada por outro usuário</source>
        <translation>%1: the decision was cancelled by another user</translation>
    </message>
    <message>
        <source>%1: redirecionada para %2 por outro usuário</source>
        <translation>%1: redirected to %2 by another user</translation>
    </message>
    <message>
        <source>%1: o redirecionamento foi desfeito por outro usuário</source>
        <translation>%1: the redirection was undone by another user</translation>
    </message>
    <message>
        <source>As solicitações abaixo não foram alteradas, pois outro usuário as tratou depois que a lista foi lida:</source>
        <translation>The requests below were not changed because another user handled them after the list was read:</translation>
    </message>
    <message>
        <source>A lista será atualizada.</source>
        <translation>The list will be refreshed.</translation>
    </message>
    <message>
        <source>%1 solicitações não foram alteradas, pois outro usuário as tratou depois que a lista foi lida. A lista será atualizada; a relação está em Detalhes.</source>
        <translation>%1 requests were not changed because another user handled them after the list was read. The list will be refreshed; the list of them is under Details.</translation>
    </message>
    <message>
        <source>%1: recusada pelo servidor (veja a mensagem anterior)</source>
        <translation>%1: refused by the server (see the previous message)</translation>
    </message>
    <message>
        <source>%1: não chegou a ser gravada</source>
        <translation>%1: not written</translation>
    </message>
    <message>
        <source>Decididas:</source>
        <translation>Decided:</translation>
    </message>
    <message>
        <source>Não alteradas:</source>
        <translation>Not changed:</translation>
    </message>
    <message>
        <source>Sem confirmação do servidor (confira quando a lista for lida de novo):</source>
        <translation>Not confirmed by the server (check when the list is read again):</translation>
    </message>
    <message>
        <source>A conexão caiu no meio da gravação: %1 de %2 solicitações foram decididas.</source>
        <translation>The connection was lost while writing: %1 of %2 requests were decided.</translation>
    </message>
    <message>
        <source>A gravação parou no erro mostrado: %1 de %2 solicitações foram decididas.</source>
        <translation>Writing stopped at the error shown: %1 of %2 requests were decided.</translation>
    </message>
    <message>
        <source>A relação está em Detalhes.</source>
        <translation>The list of them is under Details.</translation>
    </message>
    <message>
        <source>%1: entrou no processo de compra %2/%3</source>
        <translation>%1: entered purchase process %2/%3</translation>
    </message>
    <message>
        <source>%1: voltou a aguardar confirmação por outro usuário</source>
        <translation>%1: set back to waiting for confirmation by another user</translation>
    </message>
    <message>
        <source>%1: já aprovada por você em %2</source>
        <translation>%1: already approved by you on %2</translation>
    </message>
    <message>
        <source>%1: já não aprovada por você em %2</source>
        <translation>%1: already rejected by you on %2</translation>
    </message>
    <message>
        <source>As solicitações abaixo não foram alteradas, pois já tinham sido tratadas depois que a lista foi lida:</source>
        <translation>The requests below were not changed because they had already been handled after the list was read:</translation>
    </message>
    <message>
        <source>%1 solicitações não foram alteradas, pois já tinham sido tratadas depois que a lista foi lida. A lista será atualizada; a relação está em Detalhes.</source>
        <translation>%1 requests were not changed because they had already been handled after the list was read. The list will be refreshed; the details list them.</translation>
    </message>
</context>
<context>
    <name>talix::FormBase</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>talix::HistoryTexts</name>
    <message>
        <source>Aprovar 1 solicitação</source>
        <translation>Approve 1 request</translation>
    </message>
    <message>
        <source>Aprovar %1 solicitações</source>
        <translation>Approve %1 requests</translation>
    </message>
    <message>
        <source>Não aprovar 1 solicitação</source>
        <translation>Reject 1 request</translation>
    </message>
    <message>
        <source>Não aprovar %1 solicitações</source>
        <translation>Reject %1 requests</translation>
    </message>
    <message>
        <source>Cancelar a decisão de 1 solicitação</source>
        <translation>Cancel the decision on 1 request</translation>
    </message>
    <message>
        <source>Cancelar a decisão de %1 solicitações</source>
        <translation>Cancel the decision on %1 requests</translation>
    </message>
    <message>
        <source>e mais %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>1 já aprovada por outro aprovador será aprovada em seu nome</source>
        <translation>1 already approved by another approver will be approved in your name</translation>
    </message>
    <message>
        <source>%1 já aprovadas por outro aprovador serão aprovadas em seu nome</source>
        <translation>%1 already approved by another approver will be approved in your name</translation>
    </message>
    <message>
        <source>1 já não aprovada por outro aprovador ficará não aprovada em seu nome</source>
        <translation>1 already rejected by another approver will be rejected in your name</translation>
    </message>
    <message>
        <source>%1 já não aprovadas por outro aprovador ficarão não aprovadas em seu nome</source>
        <translation>%1 already rejected by another approver will be rejected in your name</translation>
    </message>
    <message>
        <source>1 aprovada</source>
        <translation>1 approved</translation>
    </message>
    <message>
        <source>%1 aprovadas</source>
        <translation>%1 approved</translation>
    </message>
    <message>
        <source>1 não aprovada</source>
        <translation>1 rejected</translation>
    </message>
    <message>
        <source>%1 não aprovadas</source>
        <translation>%1 rejected</translation>
    </message>
    <message>
        <source>1 decisão cancelada</source>
        <translation>1 decision cancelled</translation>
    </message>
    <message>
        <source>%1 decisões canceladas</source>
        <translation>%1 decisions cancelled</translation>
    </message>
    <message>
        <source>Nenhuma solicitação foi alterada: veja a mensagem</source>
        <translation>No request was changed: see the message</translation>
    </message>
    <message>
        <source>Nenhuma solicitação foi alterada</source>
        <translation>No request was changed</translation>
    </message>
    <message>
        <source>1 não alterada: veja a mensagem</source>
        <translation>1 not changed: see the message</translation>
    </message>
    <message>
        <source>%1 não alteradas: veja a mensagem</source>
        <translation>%1 not changed: see the message</translation>
    </message>
    <message>
        <source>parou em um erro: veja a mensagem</source>
        <translation>stopped at an error: see the message</translation>
    </message>
    <message>
        <source>1 solicitação selecionada</source>
        <translation>1 request selected</translation>
    </message>
    <message>
        <source>%1 solicitações selecionadas</source>
        <translation>%1 requests selected</translation>
    </message>
    <message>
        <source>Nenhuma solicitação listada</source>
        <translation>No request listed</translation>
    </message>
    <message>
        <source>1 solicitação listada</source>
        <translation>1 request listed</translation>
    </message>
    <message>
        <source>%1 solicitações listadas</source>
        <translation>%1 requests listed</translation>
    </message>
</context>
<context>
    <name>talix::RequestState</name>
    <message>
        <source>Comprada</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Em compra</source>
        <translation>Being purchased</translation>
    </message>
    <message>
        <source>Baixada em %1</source>
        <translation>Written off on %1</translation>
    </message>
    <message>
        <source>Aprovada</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Aprovada por %1 em %2</source>
        <translation>Approved by %1 on %2</translation>
    </message>
    <message>
        <source>Não aprovada</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Não aprovada por %1 em %2</source>
        <translation>Rejected by %1 on %2</translation>
    </message>
    <message>
        <source>Aguardando</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Aguardando (redirecionada para %1)</source>
        <translation>Waiting (redirected to %1)</translation>
    </message>
    <message>
        <source>Sem decisão</source>
        <translation>No decision</translation>
    </message>
    <message>
        <source>%1: só uma solicitação que aguarda aprovação pode ser alterada ou excluída.</source>
        <translation>%1: only a request that waits for approval can be changed or deleted.</translation>
    </message>
</context>
<context>
    <name>talix::RequestView</name>
    <message>
        <source>A solicitação %1/%2 não foi encontrada: outro usuário pode tê-la excluído.</source>
        <translation>Request %1/%2 was not found: another user may have deleted it.</translation>
    </message>
</context>
<context>
    <name>talix::StockFiguresPanel</name>
    <message>
        <source>O material não tem estoque ativo neste almoxarifado.</source>
        <translation>The material has no active stock in this warehouse.</translation>
    </message>
    <message>
        <source>Não foi possível ler os números: %1</source>
        <translation>The figures could not be read: %1</translation>
    </message>
    <message>
        <source>Nenhuma solicitação</source>
        <translation>No request</translation>
    </message>
</context>
<context>
    <name>talix::TF_Aprovacao_Solicitacao_Novo</name>
    <message>
        <source>Confirmação de Solicitações de Compra</source>
        <translation>Purchase Request Confirmation</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Detalhes da solicitação</source>
        <translation>Request details</translation>
    </message>
    <message>
        <source>&amp;Empresa</source>
        <translation>Co&amp;mpany</translation>
    </message>
    <message>
        <source>&amp;Aprovar</source>
        <translation>&amp;Approve</translation>
    </message>
    <message>
        <source>Aprova solicitação</source>
        <translation>Approve the request</translation>
    </message>
    <message>
        <source>&amp;Não Aprovar</source>
        <translation>Re&amp;ject</translation>
    </message>
    <message>
        <source>Não aprova solicitação</source>
        <translation>Reject the request</translation>
    </message>
    <message>
        <source>&amp;Confirmadas</source>
        <translation>&amp;Confirmed</translation>
    </message>
    <message>
        <source>Solcitações Confirmadas</source>
        <translation>Confirmed requests</translation>
    </message>
    <message>
        <source>&amp;Redirecionar</source>
        <translation>&amp;Redirect</translation>
    </message>
    <message>
        <source>Redireciona solicitação</source>
        <translation>Redirect the request</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Qtde.</source>
        <translation>Qty.</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar a(s) solicitação(s) !</source>
        <translation>ATTENTION: You must select the request(s) !</translation>
    </message>
    <message>
        <source>Es&amp;toque</source>
        <translation>S&amp;tock</translation>
    </message>
    <message>
        <source>Mostra ou esconde o estoque, o consumo e as compras da solicitação atual</source>
        <translation>Shows or hides the stock, consumption and purchasing of the current request</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Nenhuma solicitação aguardando aprovação</source>
        <translation>No request waiting for approval</translation>
    </message>
    <message>
        <source>Solicitação %1</source>
        <translation>Request %1</translation>
    </message>
    <message>
        <source>Sem conexão com o servidor de banco de dados.</source>
        <translation>No connection to the database server.</translation>
    </message>
    <message>
        <source>A lista será lida de novo assim que o servidor responder.</source>
        <translation>The list will be read again as soon as the server answers.</translation>
    </message>
    <message>
        <source>A&amp;usências…</source>
        <translation>O&amp;ut of office…</translation>
    </message>
    <message>
        <source>Suas ausências e quem decide por você enquanto isso</source>
        <translation>Your absences and who decides for you meanwhile</translation>
    </message>
</context>
<context>
    <name>talix::TF_Aprovacao_Solicitacao_Novo_Detalhe</name>
    <message>
        <source>Detalhe da Aprovação de Solicitação</source>
        <translation>Request Approval Details</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Detalhes da solicitação</source>
        <translation>Request details</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Confirmadas</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Não Confirmadas</source>
        <translation>Not confirmed</translation>
    </message>
    <message>
        <source>&amp;Filtrar</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Aprovar</source>
        <translation>&amp;Approve</translation>
    </message>
    <message>
        <source>Aprova solcitação</source>
        <translation>Approve the request</translation>
    </message>
    <message>
        <source>&amp;Não Aprovar</source>
        <translation>Re&amp;ject</translation>
    </message>
    <message>
        <source>Não aprova solicitação</source>
        <translation>Reject the request</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancelar situação de aprovação</source>
        <translation>Cancel the approval status</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
    <message>
        <source>Período inicial e/ou final não podem ficar em branco !</source>
        <translation>The start and/or end of the period cannot be blank !</translation>
    </message>
    <message>
        <source>Período inicial não pode ser maior que o final !</source>
        <translation>The start of the period cannot be later than its end !</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar a(s) solicitação(s) !</source>
        <translation>ATTENTION: You must select the request(s) !</translation>
    </message>
    <message>
        <source>Nenhuma solicitação decidida no período</source>
        <translation>No request decided in the period</translation>
    </message>
    <message>
        <source>Nenhuma solicitação listada: o período informado não é válido. Corrija as datas para ler a lista.</source>
        <translation>No request listed: the period entered is not valid. Correct the dates to read the list.</translation>
    </message>
    <message>
        <source>Decidida por</source>
        <translation>Decided by</translation>
    </message>
    <message>
        <source>Em</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>%1, substituindo %2</source>
        <translation>%1, standing in for %2</translation>
    </message>
</context>
<context>
    <name>talix::TF_Ausencias</name>
    <message>
        <source>Ausências</source>
        <translation>Out of office</translation>
    </message>
    <message>
        <source>De</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Até</source>
        <translation>Until</translation>
    </message>
    <message>
        <source>Substituto</source>
        <translation>Substitute</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>&amp;De</source>
        <translation>&amp;From</translation>
    </message>
    <message>
        <source>a&amp;té</source>
        <translation>&amp;to</translation>
    </message>
    <message>
        <source>&amp;Substituto</source>
        <translation>&amp;Substitute</translation>
    </message>
    <message>
        <source>Escolher o substituto (F3)</source>
        <translation>Choose the substitute (F3)</translation>
    </message>
    <message>
        <source>&amp;Observação</source>
        <translation>&amp;Note</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>A&amp;lterar</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>E&amp;xcluir</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Escolha o substituto (F3).</source>
        <translation>Choose the substitute (F3).</translation>
    </message>
    <message>
        <source>O último dia da ausência não pode ser anterior ao primeiro.</source>
        <translation>The last day of the absence cannot be before the first.</translation>
    </message>
    <message>
        <source>A ausência já terminou: informe um período que chegue a hoje ou depois.</source>
        <translation>That absence has already ended: enter a period that reaches today or later.</translation>
    </message>
    <message>
        <source>O período se sobrepõe a outra ausência sua. Altere aquela ausência ou escolha outras datas.</source>
        <translation>The period overlaps another absence of yours. Change that absence or choose other dates.</translation>
    </message>
    <message>
        <source>Você não pode ser o seu próprio substituto.</source>
        <translation>You cannot be your own substitute.</translation>
    </message>
    <message>
        <source>Só o próprio usuário ou um administrador pode alterar estas ausências.</source>
        <translation>Only the user themself or an administrator may change these absences.</translation>
    </message>
    <message>
        <source>Esta ausência foi alterada ou excluída em outra sessão depois de lida. A lista foi lida de novo; o que você digitou continua nos campos.</source>
        <translation>This absence was changed or deleted in another session after it was read. The list was read again; what you typed is still in the fields.</translation>
    </message>
    <message>
        <source>Escolha na lista a ausência a alterar.</source>
        <translation>Choose the absence to change in the list.</translation>
    </message>
    <message>
        <source>Escolha na lista a ausência a excluir.</source>
        <translation>Choose the absence to delete in the list.</translation>
    </message>
    <message>
        <source>Excluir a ausência de %1 a %2?</source>
        <translation>Delete the absence from %1 to %2?</translation>
    </message>
</context>
<context>
    <name>talix::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>talix::TF_DetailGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Saves and inserts a new record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Saves and closes the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <comment>menu</comment>
        <translation>&amp;Grava</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>A janela não tem registro para trabalhar.</source>
        <translation>The window has no record to work on.</translation>
    </message>
    <message>
        <source>O registro não foi excluído: outro usuário o alterou ou excluiu depois que ele foi lido. Nada foi gravado.</source>
        <translation>The record was not deleted: another user changed or deleted it after it was read. Nothing was saved.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: outro usuário o alterou ou excluiu depois que ele foi lido. O que você digitou continua na janela.</source>
        <translation>The record was not saved: another user changed or deleted it after it was read. What you typed is still in the window.</translation>
    </message>
</context>
<context>
    <name>talix::TF_Detalhe_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Purchase Request Detail</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Request Type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Use</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Expected Delivery</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Service Order</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>Purchase Priority?</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Consumption Classification</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Solicitações pendentes do material</source>
        <translation>Pending requests of the material</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>%1/%2 de %3: %4 (%5)</source>
        <translation>%1/%2 of %3: %4 (%5)</translation>
    </message>
    <message>
        <source>aguardando aprovação</source>
        <translation>waiting for approval</translation>
    </message>
    <message>
        <source>aprovada</source>
        <translation>approved</translation>
    </message>
    <message>
        <source>Não há outras solicitações pendentes deste material.</source>
        <translation>There are no other pending requests of this material.</translation>
    </message>
    <message>
        <source>Solicitações pendentes deste material:</source>
        <translation>Pending requests of this material:</translation>
    </message>
    <message>
        <source>A janela de pesquisa não está disponível.</source>
        <translation>The search window is not available.</translation>
    </message>
    <message>
        <source>Material bloqueado</source>
        <translation>Material blocked</translation>
    </message>
    <message>
        <source>O material %1 está bloqueado para compras.</source>
        <translation>Material %1 is blocked for purchasing.</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>Quando</source>
        <translation>When</translation>
    </message>
    <message>
        <source>Quem</source>
        <translation>Who</translation>
    </message>
    <message>
        <source>Ação</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>De → para</source>
        <translation>From → to</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Nenhuma decisão registrada para esta solicitação</source>
        <translation>No decision recorded for this request</translation>
    </message>
    <message>
        <source>Não há material de código %1.</source>
        <translation>There is no material with code %1.</translation>
    </message>
    <message>
        <source>O material %1 está inativo.</source>
        <translation>Material %1 is inactive.</translation>
    </message>
    <message>
        <source>Informe o material da solicitação.</source>
        <translation>Enter the material of the request.</translation>
    </message>
    <message>
        <source>Informe a quantidade, maior que zero.</source>
        <translation>Enter the quantity, greater than zero.</translation>
    </message>
    <message>
        <source>O material não tem unidade de medida: escolha outro material ou peça o cadastro da unidade.</source>
        <translation>The material has no unit of measure: choose another material or ask for the unit to be registered.</translation>
    </message>
    <message>
        <source>Seu usuário não está ligado a um funcionário ativo: a solicitação não teria quem a aprove. Peça o cadastro ao departamento pessoal.</source>
        <translation>Your user is not linked to an active employee: nobody could approve the request. Ask the personnel department to register you.</translation>
    </message>
    <message>
        <source>Solicitação %1/%2 gravada: aguarda aprovação.</source>
        <translation>Request %1/%2 saved: it waits for approval.</translation>
    </message>
    <message>
        <source>Nada foi excluído.</source>
        <translation>Nothing was deleted.</translation>
    </message>
    <message>
        <source>Nada foi gravado; o que você digitou continua na janela.</source>
        <translation>Nothing was saved; what you typed is still in the window.</translation>
    </message>
    <message>
        <source>A solicitação %1 foi excluída por outro usuário depois que você a abriu. %2</source>
        <translation>Request %1 was deleted by another user after you opened it. %2</translation>
    </message>
    <message>
        <source>Um anexo da solicitação %1 foi alterado ou excluído por outro usuário depois que você a abriu. %2</source>
        <translation>An attachment of request %1 was changed or deleted by another user after you opened it. %2</translation>
    </message>
    <message>
        <source>A solicitação %1 mudou depois que você a abriu: %2. %3</source>
        <translation>Request %1 changed after you opened it: %2. %3</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
</context>
<context>
    <name>talix::TF_EntryGrid2</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Changes the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints a checking report</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
    <message>
        <source>Nenhum registro encontrado para o filtro</source>
        <translation>No record found for the filter</translation>
    </message>
</context>
<context>
    <name>talix::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Displayed Message ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Technical Message ******</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida. Quando o servidor estiver disponível, repita a ação: a conexão é refeita automaticamente.</source>
        <translation>The connection to the database server was lost. When the server is available, repeat the action: the connection is made again automatically.</translation>
    </message>
</context>
<context>
    <name>talix::TF_FiltroGlobal</name>
    <message>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Not equal to</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criterion</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Less</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Greater</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Less or equal</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Greater or equal</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Open parenthesis</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Close parenthesis</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
    <message>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Check the SELECTION CRITERION for errors.</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>No field was selected!</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Initial value</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Final value</translation>
    </message>
</context>
<context>
    <name>talix::TF_HomologacaoFornecedoresBRCJustificativa</name>
    <message>
        <source>Revogar Homologação Fornecedor</source>
        <translation>Revoke Supplier Qualification</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Atenção! É necessário informar uma Justificativa com pelo menos 15 caracteres! </source>
        <translation>Attention! A justification of at least 15 characters is required! </translation>
    </message>
</context>
<context>
    <name>talix::TF_Login_Confirmacao</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Enter the user name and password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match !</translation>
    </message>
    <message>
        <source>Digite a senha</source>
        <translation>Enter your password</translation>
    </message>
    <message>
        <source>Co&amp;mentário</source>
        <translation>Co&amp;mment</translation>
    </message>
    <message>
        <source>Opcional: fica registrado com a decisão (até %1 caracteres)</source>
        <translation>Optional: recorded with the decision (up to %1 characters)</translation>
    </message>
    <message>
        <source>Esta empresa exige o motivo para não aprovar: escreva-o em Comentário, com pelo menos %1 caracteres.</source>
        <translation>This company requires a reason for not approving: write it in Comment, at least %1 characters long.</translation>
    </message>
</context>
<context>
    <name>talix::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Uses the field&apos;s content to perform the search</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Uses the beginning of the field to perform the search</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Uses the end of the field to perform the search</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>talix::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lowercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>talix::TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
</context>
<context>
    <name>talix::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the statuses, &quot;Active&quot; or &quot;Inactive&quot; !</translation>
    </message>
</context>
<context>
    <name>talix::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Talix - Sistemas Corporativos - RB</source>
        <translation>Talix - Corporate Systems - RB</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>talix::TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>talix::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>talix::TF_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Purchase Request</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Nenhuma solicitação encontrada para o filtro</source>
        <translation>No request found for the filter</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não pode ser excluída. %3</source>
        <translation>Request %1/%2 cannot be deleted. %3</translation>
    </message>
    <message>
        <source>Motivo: %1</source>
        <translation>Reason: %1</translation>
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
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>talix::prompts</name>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
</context>
<context>
    <name>talix::report::Report</name>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>The report could not start printing.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar uma nova página do relatório.</source>
        <translation>The report could not start a new page.</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão está configurada neste computador.</source>
        <translation>No default printer is set up on this computer.</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Salvar como PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
</context>
</TS>
