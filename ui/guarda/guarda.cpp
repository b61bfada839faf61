// SPDX-License-Identifier: MIT
// quilmera-guarda: holds the text the window copied once the window has
// ended, on an X11 desktop without a clipboard manager, as clipboard tools
// do. On X11 the clipboard is only a promise: the program that copied
// answers every paste, and a paste after it ended finds nothing. The window
// starts this small program as it ends (ui/copia.cpp); it reads the text
// from its standard input, takes the clipboard and answers pastes until
// another program takes the clipboard or the display ends.
//
// What it writes on its standard output, one line, before it closes it:
// "guardado" once it holds the clipboard, "gerente" when a clipboard
// manager runs (the window then hands the text to the manager, as Qt does),
// nothing when it cannot take the clipboard. Its exit status is 0 when it
// held the text until another program took it or left it to the manager.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// More than the window ever copies (37 characters), and within one request
// of the X protocol, so that no paste needs the incremental transfer.
constexpr std::size_t kMaiorTexto = 64 * 1024;

struct Conexao {
    xcb_connection_t *x;
    ~Conexao() { xcb_disconnect(x); }
};

xcb_atom_t Atomo(xcb_connection_t *x, const char *nome) {
    const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(nome)), nome);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> resposta(xcb_intern_atom_reply(x, pedido, nullptr),
                                                                                   &std::free);
    return resposta ? resposta->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t Dono(xcb_connection_t *x, xcb_atom_t selecao) {
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> resposta(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selecao), nullptr), &std::free);
    return resposta ? resposta->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// The text as Latin-1, for the STRING target, when every character has a
// Latin-1 code.
bool ParaLatin1(const std::string &utf8, std::string &latin1) {
    latin1.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            latin1 += static_cast<char>(byte);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            latin1 += static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

// Says one line on standard output, then closes it: whoever started this
// program waits for the line, and nobody reading from it waits for more.
void Diz(const char *palavra) {
    std::printf("%s\n", palavra);
    std::fflush(stdout);
    const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nulo >= 0) {
        dup2(nulo, STDOUT_FILENO);
        close(nulo);
    }
}

}  // namespace

int main() {
    // Nothing of the window's stays open or in use here: its folder, its files.
    if (chdir("/") != 0) return 1;
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
    std::string texto;
    std::array<char, 4096> bloco;
    for (ssize_t lidos; (lidos = read(STDIN_FILENO, bloco.data(), bloco.size())) != 0;) {
        if (lidos < 0) return 1;
        texto.append(bloco.data(), static_cast<std::size_t>(lidos));
        if (texto.size() > kMaiorTexto) return 1;
    }
    if (texto.empty()) return 1;
    const int nulo = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nulo >= 0) {
        dup2(nulo, STDIN_FILENO);
        close(nulo);
    }
    std::string latin1;
    const bool temLatin1 = ParaLatin1(texto, latin1);

    int numeroDaTela = 0;
    Conexao conexao{xcb_connect(nullptr, &numeroDaTela)};
    xcb_connection_t *x = conexao.x;
    if (xcb_connection_has_error(x)) return 1;
    const xcb_atom_t clipboard = Atomo(x, "CLIPBOARD");
    if (Dono(x, Atomo(x, "CLIPBOARD_MANAGER")) != XCB_WINDOW_NONE) {
        Diz("gerente");
        return 0;
    }
    const xcb_atom_t targets = Atomo(x, "TARGETS"), timestamp = Atomo(x, "TIMESTAMP"),
                     utf8String = Atomo(x, "UTF8_STRING"), text = Atomo(x, "TEXT"),
                     textPlainUtf8 = Atomo(x, "text/plain;charset=utf-8"), textPlain = Atomo(x, "text/plain");

    xcb_screen_iterator_t telas = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < numeroDaTela && telas.rem; ++i) xcb_screen_next(&telas);
    if (!telas.rem) return 1;
    const xcb_window_t janela = xcb_generate_id(x);
    const std::uint32_t eventos = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x, XCB_COPY_FROM_PARENT, janela, telas.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventos);
    // The server's time, from a property change of this window's own: the
    // clipboard is taken as of then (ICCCM asks for a real time).
    xcb_change_property(x, XCB_PROP_MODE_APPEND, janela, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(x);
    xcb_timestamp_t desde = XCB_CURRENT_TIME;
    while (desde == XCB_CURRENT_TIME) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> evento(xcb_wait_for_event(x), &std::free);
        if (!evento) return 1;
        if ((evento->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
            desde = reinterpret_cast<const xcb_property_notify_event_t *>(evento.get())->time;
    }
    xcb_set_selection_owner(x, janela, clipboard, desde);
    if (Dono(x, clipboard) != janela) return 1;
    Diz("guardado");

    for (;;) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> evento(xcb_wait_for_event(x), &std::free);
        if (!evento) return 0;  // the display ended
        const std::uint8_t tipo = evento->response_type & 0x7F;
        if (tipo == XCB_SELECTION_CLEAR) return 0;  // another program took the clipboard
        if (tipo != XCB_SELECTION_REQUEST) continue;
        const auto &pedido = *reinterpret_cast<const xcb_selection_request_event_t *>(evento.get());
        // Old clients name no property: the target's name is then used.
        const xcb_atom_t propriedade = pedido.property != XCB_ATOM_NONE ? pedido.property : pedido.target;
        bool respondido = pedido.selection == clipboard && (pedido.time == XCB_CURRENT_TIME || pedido.time >= desde);
        if (respondido) {
            const auto poe = [&](xcb_atom_t tipoDoValor, std::uint8_t bits, std::size_t quantos, const void *valor) {
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, pedido.requestor, propriedade, tipoDoValor, bits,
                                    static_cast<std::uint32_t>(quantos), valor);
            };
            if (pedido.target == targets) {
                std::vector<xcb_atom_t> alvos{targets, timestamp, utf8String, textPlainUtf8, text};
                if (temLatin1) alvos.insert(alvos.end(), {XCB_ATOM_STRING, textPlain});
                poe(XCB_ATOM_ATOM, 32, alvos.size(), alvos.data());
            } else if (pedido.target == timestamp) {
                poe(XCB_ATOM_INTEGER, 32, 1, &desde);
            } else if (pedido.target == utf8String || pedido.target == textPlainUtf8 ||
                       (pedido.target == text && !temLatin1)) {
                poe(pedido.target == textPlainUtf8 ? textPlainUtf8 : utf8String, 8, texto.size(), texto.data());
            } else if (temLatin1 && (pedido.target == XCB_ATOM_STRING || pedido.target == text || pedido.target == textPlain)) {
                poe(pedido.target == textPlain ? textPlain : xcb_atom_t{XCB_ATOM_STRING}, 8, latin1.size(), latin1.data());
            } else {
                respondido = false;
            }
        }
        xcb_selection_notify_event_t resposta{};
        resposta.response_type = XCB_SELECTION_NOTIFY;
        resposta.time = pedido.time;
        resposta.requestor = pedido.requestor;
        resposta.selection = pedido.selection;
        resposta.target = pedido.target;
        resposta.property = respondido ? propriedade : xcb_atom_t{XCB_ATOM_NONE};
        xcb_send_event(x, 0, pedido.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&resposta));
        xcb_flush(x);
    }
}
