// Every text the program shows, in one place: the window's captions, the
// messages of its boxes and the outcomes of the rules. They are the program's
// own words and must reach the screen exactly as written here, blanks and all.
#pragma once

#include <string_view>

namespace quilmera::textos {

// Header and frame.
inline constexpr std::string_view kTituloJanela = "Quilmera";
inline constexpr std::string_view kOrgao = "Orvendal";
inline constexpr std::string_view kPrograma = "Quilmera";

// Verification page.
inline constexpr std::string_view kSair = "Sair";
inline constexpr std::string_view kMatricula = "Matrícula";
inline constexpr std::string_view kVerificar = "Verificar";
inline constexpr std::string_view kValido = "Válido.";
inline constexpr std::string_view kNaoIdentificado = "Não identificado.";
inline constexpr std::string_view kPreenchaMatricula = "Preencha a matrícula corretamente";
inline constexpr std::string_view kIrParaGeracao = "Gerar número de matrícula";
// What a screen reader calls the field of the two check digits.
inline constexpr std::string_view kNomeDigitoVerificador = "Dígitos verificadores";

// Generation page.
inline constexpr std::string_view kGlossario = "Glossário";
inline constexpr std::string_view kLinhaGlossario = "Glossário do sistema";
inline constexpr int kLinhasGlossario = 20;
inline constexpr std::string_view kValidarNumero = "Validar número de matrícula";
inline constexpr std::string_view kGerarNumero = "Gerar número de matrícula";
inline constexpr std::string_view kCopiar = "Copiar para área de transferência";
inline constexpr std::string_view kNumeroDaMatricula = " Número da Matrícula ";
inline constexpr std::string_view kCliqueEmGerar = "Clique em gerar número de matrícula";
// After "Limpar dados" the prompt comes back with a leading blank.
inline constexpr std::string_view kCliqueEmGerarAposLimpar = " Clique em gerar número de matrícula";
inline constexpr std::string_view kLimparDados = "Limpar dados";
inline constexpr std::string_view kCopiadaInicio = "Matrícula: ";
inline constexpr std::string_view kCopiadaFim = " copiada para a área de tranferência";
inline constexpr std::string_view kGerador = "Gerador de matrícula.";
inline constexpr std::string_view kTodosOsCampos = "Todos os campos devem ser preenchidos.";
inline constexpr std::string_view kPreenchaMaximo = "Preencha até o número máximo.";

// The part fields: label captions, then the messages drawn on leaving a field.
inline constexpr std::string_view kRotuloCns = "Identificação da Serventia (CNS)";
inline constexpr std::string_view kRotuloAcervo = "Acervo";
inline constexpr std::string_view kRotuloAtribuicao = "Atribuição";
inline constexpr std::string_view kRotuloAnoRegistro = "Ano do registro";
inline constexpr std::string_view kRotuloTipoLivro = "Tipo do livro";
inline constexpr std::string_view kRotuloNumeroLivro = "Número do livro";
inline constexpr std::string_view kRotuloNumeroFolha = "Número da folha";
inline constexpr std::string_view kRotuloNumeroTermo = "Número do termo";
inline constexpr std::string_view kAtribuicaoFixa = "55";

inline constexpr std::string_view kZeroCns = "Preencha o campo Identificação da serventia corretamente.";
inline constexpr std::string_view kZeroAcervo = "Preencha o campo Acervo corretamente.";
inline constexpr std::string_view kZeroAnoRegistro = "Preencha o campo ano de registro.";
inline constexpr std::string_view kLarguraAnoRegistro = "Preencha o campo ano de registro corretamente.";
inline constexpr std::string_view kZeroTipoLivro = "Preencha o campo tipo do livro.";
inline constexpr std::string_view kLarguraTipoLivro = "Preencha o campo tipo do livro corretamente.";
inline constexpr std::string_view kZeroNumeroLivro = "Preencha o campo Número do Livro corretamente.";
inline constexpr std::string_view kZeroNumeroFolha = "Preencha o campo Número da Folha corretamente.";
inline constexpr std::string_view kZeroNumeroTermo = "Preencha o campo Número do Termo corretamente.";

// A text the integer conversion refuses; %s stands for that text.
inline constexpr std::string_view kFalhaConversao = "'%s' is not a valid integer value";

}  // namespace quilmera::textos
