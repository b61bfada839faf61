// SPDX-License-Identifier: MIT
// Desinstalar.exe, Quilmera's uninstaller as Windows and an administrator's
// script start it: it returns when the program is gone, with the status of
// the removal, so that "Desinstalar.exe /S" followed by an installation
// does not race with it.
//
// The removal itself is desinstalar.nsi's program, installed beside this one
// as Desinstalar.dat; it is run from a copy in the temporary folder, so that
// every file of the folder can go, while this program waits for it. This
// program's own file, which Windows lets a running program rename but not
// delete, first moves out of the folder into the temporary one, and goes
// from there when Windows next starts; when the removal does not happen (it
// was declined, or failed) it moves back.
#include <windows.h>

#include <string>

namespace {

std::wstring ProprioCaminho() {
    std::wstring caminho(32768, L'\0');
    caminho.resize(GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size())));
    return caminho;
}

// What followed the program's own name on its command line, as given.
std::wstring Argumentos() {
    const wchar_t *linha = GetCommandLineW();
    bool entreAspas = false;
    for (; *linha && (entreAspas || (*linha != L' ' && *linha != L'\t')); ++linha)
        if (*linha == L'"') entreAspas = !entreAspas;
    while (*linha == L' ' || *linha == L'\t') ++linha;
    return linha;
}

void Avisa(const wchar_t *texto) { MessageBoxW(nullptr, texto, L"Desinstalar o Quilmera", MB_OK | MB_ICONSTOP); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring proprio = ProprioCaminho();
    const std::wstring pasta = proprio.substr(0, proprio.find_last_of(L'\\'));
    std::wstring temporaria(MAX_PATH + 1, L'\0');
    temporaria.resize(GetTempPathW(static_cast<DWORD>(temporaria.size()), temporaria.data()));
    const std::wstring nome = temporaria + L"Quilmera-Desinstalar-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring passos = nome + L"-passos.exe";
    const std::wstring movido = nome + L".exe";
    const bool silencioso = Argumentos().find(L"/S") != std::wstring::npos;

    if (!CopyFileW((pasta + L"\\Desinstalar.dat").c_str(), passos.c_str(), FALSE)) {
        if (!silencioso) Avisa(L"Falta o Desinstalar.dat ao lado deste programa: o Quilmera não pode ser removido.");
        return 2;
    }
    const bool saiu = MoveFileExW(proprio.c_str(), movido.c_str(), MOVEFILE_REPLACE_EXISTING);
    // NSIS takes the folder from /D=, last and unquoted.
    std::wstring linha = L"\"" + passos + L"\" " + Argumentos() + L" /D=" + pasta;
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION processo{};
    DWORD status = 2;
    if (CreateProcessW(passos.c_str(), linha.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &processo)) {
        WaitForSingleObject(processo.hProcess, INFINITE);
        GetExitCodeProcess(processo.hProcess, &status);
        CloseHandle(processo.hThread);
        CloseHandle(processo.hProcess);
    }
    DeleteFileW(passos.c_str());
    if (saiu) {
        if (status == 0)
            MoveFileExW(movido.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        else
            MoveFileExW(movido.c_str(), proprio.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    return static_cast<int>(status);
}
