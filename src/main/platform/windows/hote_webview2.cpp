// The host on Win32 + WebView2: one window, one web view, the engine's data in the user's
// local application data, the interface served on a secure origin the view intercepts, and
// the bridge over the view's message channel. What is decided lives in platform/pont.hpp;
// this file only carries data to and from the WebView2 calls, each HRESULT checked.
#include <shlwapi.h>
#include <windows.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "chargeur.hpp"
#include "com.hpp"
#include "platform/pont.hpp"
#include "utf16.hpp"

namespace korvex::plateforme {
namespace {

constexpr const wchar_t* classe_fenetre = L"KorvexSiphonixFenetre";
// The interface's origin: a secure context (IndexedDB, Web Crypto) whose host never resolves,
// since every request to it is answered here. IndexedDB is keyed by it: it never changes.
constexpr const char* schema_securise = "https";
constexpr int hauteur_avis = 36;
constexpr int identifiant_avis = 1;
// The icon resource of the executable (korvex-siphonix.rc).
constexpr int ressource_icone = 1;
// Wakes the window's thread when events for the page were raised on another one.
constexpr UINT message_evenements = WM_APP + 1;

std::int64_t maintenant_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Physical pixels of a size given in logical pixels at the window's resolution.
int physiques(int logiques, UINT ppp) { return ::MulDiv(logiques, static_cast<int>(ppp), 96); }

class HoteWebView2 final : public Hote {
 public:
  HoteWebView2(ConfigurationHote configuration, ChargeurWebView2 chargeur)
      : configuration_(std::move(configuration)), chargeur_(chargeur) {}

  ~HoteWebView2() override {
    // No event is queued once this returns.
    if (configuration_.relier_evenements) configuration_.relier_evenements({});
    if (controleur_) controleur_->Close();
    if (fenetre_ != nullptr) ::DestroyWindow(fenetre_);
    if (police_avis_ != nullptr) ::DeleteObject(police_avis_);
  }

  Resultat<Rien> ouvrir() {
    if (auto fenetre = creer_fenetre(); !fenetre) return fenetre;
    {
      std::lock_guard garde(verrou_evenements_);
      fenetre_evenements_ = fenetre_;
    }
    if (configuration_.relier_evenements)
      configuration_.relier_evenements([this](const std::string& nom) { mettre_evenement(nom); });
    return creer_environnement();
  }

  int executer() override {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    return code_sortie_;
  }

 private:
  // A failure after the window opened: said as at start-up, then the program ends non-zero.
  void echouer(const std::string& etape, HRESULT resultat) {
    signaler_erreur_demarrage("Erreur au démarrage de l'application KORVEX : " + etape + " (" + code_hresult(resultat) +
                              ")");
    code_sortie_ = 1;
    if (fenetre_ != nullptr) ::DestroyWindow(fenetre_);
  }

  Resultat<Rien> creer_fenetre() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW classe{};
    classe.cbSize = sizeof classe;
    classe.lpfnWndProc = &HoteWebView2::procedure;
    classe.hInstance = instance;
    classe.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(ressource_icone));
    classe.hIconSm = classe.hIcon;
    classe.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    classe.lpszClassName = classe_fenetre;
    if (::RegisterClassExW(&classe) == 0) return erreur_win32("classe de fenêtre");

    const auto& reglages = configuration_.fenetre;
    DWORD style = WS_OVERLAPPEDWINDOW;
    if (!reglages.redimensionnable) style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    const UINT ppp = ::GetDpiForSystem();
    RECT cadre{0, 0, physiques(reglages.largeur, ppp), physiques(reglages.hauteur, ppp)};
    ::AdjustWindowRectExForDpi(&cadre, style, FALSE, 0, ppp);
    // The system places the window; only its size is ours.
    fenetre_ =
        ::CreateWindowExW(0, classe_fenetre, en_utf16(reglages.titre).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                          cadre.right - cadre.left, cadre.bottom - cadre.top, nullptr, nullptr, instance, this);
    if (fenetre_ == nullptr) return erreur_win32("fenêtre principale");
    avis_ = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_NOTIFY | SS_CENTERIMAGE, 0, 0, 0, 0, fenetre_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(identifiant_avis)), instance, nullptr);
    regler_police_avis();
    ::ShowWindow(fenetre_, SW_SHOWDEFAULT);
    ::UpdateWindow(fenetre_);
    return Rien{};
  }

  static Erreur erreur_win32(const std::string& quoi) {
    return Erreur{quoi + " impossible : " + std::to_string(::GetLastError())};
  }

  Resultat<Rien> creer_environnement() {
    const auto donnees = en_utf16(configuration_.dossier_donnees);
    const HRESULT resultat =
        chargeur_.creer_environnement(nullptr, donnees.c_str(), nullptr,
                                      gestionnaire<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
                                          IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                          [this](HRESULT cree, ICoreWebView2Environment* environnement) -> HRESULT {
                                            // The window was closed meanwhile: the program is ending.
                                            if (fenetre_ == nullptr) return S_OK;
                                            if (FAILED(cree) || environnement == nullptr) {
                                              echouer("moteur WebView2 non créé", cree);
                                              return S_OK;
                                            }
                                            environnement_ = environnement;
                                            creer_controleur();
                                            return S_OK;
                                          })
                                          .Get());
    if (FAILED(resultat)) return Erreur{"moteur WebView2 non créé (" + code_hresult(resultat) + ")"};
    return Rien{};
  }

  void creer_controleur() {
    const HRESULT resultat = environnement_->CreateCoreWebView2Controller(
        fenetre_, gestionnaire<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
                      IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                      [this](HRESULT cree, ICoreWebView2Controller* controleur) -> HRESULT {
                        // Closed while the view was being made (it then completes with E_ABORT):
                        // the program is ending, nothing failed.
                        if (fenetre_ == nullptr) {
                          if (controleur != nullptr) controleur->Close();
                          return S_OK;
                        }
                        if (FAILED(cree) || controleur == nullptr) {
                          echouer("vue WebView2 non créée", cree);
                          return S_OK;
                        }
                        controleur_ = controleur;
                        if (const HRESULT prete = preparer_vue(); FAILED(prete))
                          echouer("vue WebView2 non prête", prete);
                        return S_OK;
                      })
                      .Get());
    if (FAILED(resultat)) echouer("vue WebView2 non créée", resultat);
  }

  HRESULT preparer_vue() {
    HRESULT resultat = controleur_->get_CoreWebView2(&vue_);
    if (FAILED(resultat)) return resultat;
    ajuster();
    if (FAILED(resultat = regler_vue())) return resultat;
    if (FAILED(resultat = installer_service())) return resultat;
    if (FAILED(resultat = suivre_vue())) return resultat;
    // The first page loads once the bridge is sure to be in it.
    return installer_pont();
  }

  // Like the Linux window: no developer tools, no objects of the host inside the page, and none
  // of a browser's own menus and keys (reload, print, find, back), which act behind the
  // application's back.
  HRESULT regler_vue() {
    ComPtr<ICoreWebView2Settings> reglages;
    HRESULT resultat = vue_->get_Settings(&reglages);
    if (FAILED(resultat)) return resultat;
    if (FAILED(resultat = reglages->put_AreDevToolsEnabled(FALSE))) return resultat;
    if (FAILED(resultat = reglages->put_AreHostObjectsAllowed(FALSE))) return resultat;
    if (FAILED(resultat = reglages->put_IsWebMessageEnabled(TRUE))) return resultat;
    if (FAILED(resultat = reglages->put_IsStatusBarEnabled(FALSE))) return resultat;
    if (FAILED(resultat = reglages->put_AreDefaultContextMenusEnabled(FALSE))) return resultat;
    // Newer settings, on a Runtime that has them. Browser keys off leaves the editing keys on
    // (cut, copy, paste, select all, undo): the engine only turns off its browser features.
    ComPtr<ICoreWebView2Settings3> reglages3;
    if (SUCCEEDED(
            reglages->QueryInterface(IID_ICoreWebView2Settings3, reinterpret_cast<void**>(reglages3.GetAddressOf()))) &&
        FAILED(resultat = reglages3->put_AreBrowserAcceleratorKeysEnabled(FALSE)))
      return resultat;
    ComPtr<ICoreWebView2Settings6> reglages6;
    if (SUCCEEDED(
            reglages->QueryInterface(IID_ICoreWebView2Settings6, reinterpret_cast<void**>(reglages6.GetAddressOf()))) &&
        FAILED(resultat = reglages6->put_IsSwipeNavigationEnabled(FALSE)))
      return resultat;
    return S_OK;
  }

  // Every request to the interface's origin is answered from the asset table.
  HRESULT installer_service() {
    const auto filtre = en_utf16(origine_interface(configuration_) + "/*");
    HRESULT resultat = vue_->AddWebResourceRequestedFilter(filtre.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    if (FAILED(resultat)) return resultat;
    return vue_->add_WebResourceRequested(
        gestionnaire<ICoreWebView2WebResourceRequestedEventHandler>(
            IID_ICoreWebView2WebResourceRequestedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* arguments) -> HRESULT {
              return servir(arguments);
            })
            .Get(),
        &jeton_);
  }

  HRESULT servir(ICoreWebView2WebResourceRequestedEventArgs* arguments) {
    ComPtr<ICoreWebView2WebResourceRequest> requete;
    HRESULT resultat = arguments->get_Request(&requete);
    if (FAILED(resultat)) return resultat;
    TexteCom uri;
    if (FAILED(resultat = requete->get_Uri(uri.adresse()))) return resultat;
    const auto chemin = chemin_demande(configuration_, en_utf8(uri.valeur()).value_or(""));
    // An escape that does not decode names no file.
    const ReponseRequete reponse = chemin
                                       ? configuration_.servir(*chemin)
                                       : ReponseRequete{404, "Not Found", "text/plain; charset=utf-8", "Not Found", {}};
    ComPtr<IStream> flux;
    flux.Attach(::SHCreateMemStream(reinterpret_cast<const BYTE*>(reponse.corps.data()),
                                    static_cast<UINT>(reponse.corps.size())));
    if (!flux) return E_OUTOFMEMORY;
    std::string entetes = "Content-Type: " + reponse.type_media;
    for (const auto& [nom, valeur] : reponse.entetes) entetes += "\r\n" + nom + ": " + valeur;
    ComPtr<ICoreWebView2WebResourceResponse> reponse_vue;
    resultat = environnement_->CreateWebResourceResponse(flux.Get(), reponse.statut, en_utf16(reponse.raison).c_str(),
                                                         en_utf16(entetes).c_str(), &reponse_vue);
    if (FAILED(resultat)) return resultat;
    return arguments->put_Response(reponse_vue.Get());
  }

  // The frozen bridge object, published for the interface's own top-level page only.
  HRESULT installer_pont() {
    const std::string garde = "  if (window.top !== window || window.location.origin !== " +
                              nlohmann::json(origine_interface(configuration_)).dump() + ") return;\n";
    const auto script = en_utf16(script_pont(configuration_.noms_pont, garde + transport_messages_numerotes()));
    HRESULT resultat = vue_->add_WebMessageReceived(
        gestionnaire<ICoreWebView2WebMessageReceivedEventHandler>(
            IID_ICoreWebView2WebMessageReceivedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* arguments) -> HRESULT {
              return recevoir_appel(arguments);
            })
            .Get(),
        &jeton_);
    if (FAILED(resultat)) return resultat;
    // The script is only sure to run in new documents once its registration has completed.
    return vue_->AddScriptToExecuteOnDocumentCreated(
        script.c_str(), gestionnaire<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
                            IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                            [this](HRESULT enregistre, LPCWSTR) -> HRESULT {
                              if (!vue_) return S_OK;
                              HRESULT resultat = enregistre;
                              if (SUCCEEDED(resultat)) resultat = vue_->Navigate(en_utf16(adresse_interface()).c_str());
                              if (FAILED(resultat)) echouer("pont de l'interface non installé", resultat);
                              return S_OK;
                            })
                            .Get());
  }

  HRESULT recevoir_appel(ICoreWebView2WebMessageReceivedEventArgs* arguments) {
    TexteCom texte;
    // Only texts are calls; anything else is not the bridge's and has no number to answer.
    if (FAILED(arguments->TryGetWebMessageAsString(texte.adresse()))) return S_OK;
    const auto message = en_utf8(texte.valeur());
    const auto appel = message ? lire_appel_numerote(*message) : std::nullopt;
    if (!appel) return S_OK;
    // The sender is checked as well as the page shown: a frame of another origin, or a sender
    // the view cannot name, is refused (and still answered, so no call waits for ever).
    TexteCom source;
    const bool nomme = SUCCEEDED(arguments->get_Source(source.adresse()));
    auto etat = etat_;
    if (!nomme || !en_utf8(source.valeur()).value_or("").starts_with(origine_interface(configuration_) + "/"))
      etat.adresse_engagee.clear();
    const auto issue = traiter_appel(configuration_, etat, appel->appel);
    return vue_->PostWebMessageAsJson(en_utf16(reponse_numerotee(appel->numero, issue)).c_str());
  }

  HRESULT suivre_vue() {
    HRESULT resultat =
        vue_->add_NavigationStarting(gestionnaire<ICoreWebView2NavigationStartingEventHandler>(
                                         IID_ICoreWebView2NavigationStartingEventHandler,
                                         [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*) -> HRESULT {
                                           etat_.navigation_en_cours = true;
                                           return S_OK;
                                         })
                                         .Get(),
                                     &jeton_);
    if (FAILED(resultat)) return resultat;
    // The new page is committed: from now on it is the one that calls.
    resultat = vue_->add_ContentLoading(
        gestionnaire<ICoreWebView2ContentLoadingEventHandler>(
            IID_ICoreWebView2ContentLoadingEventHandler,
            [this](ICoreWebView2* vue, ICoreWebView2ContentLoadingEventArgs*) -> HRESULT {
              TexteCom source;
              const HRESULT lue = vue->get_Source(source.adresse());
              etat_.adresse_engagee = SUCCEEDED(lue) ? en_utf8(source.valeur()).value_or("") : std::string();
              etat_.navigation_en_cours = false;
              return S_OK;
            })
            .Get(),
        &jeton_);
    if (FAILED(resultat)) return resultat;
    // After a failed load the previous page stays.
    resultat = vue_->add_NavigationCompleted(
        gestionnaire<ICoreWebView2NavigationCompletedEventHandler>(
            IID_ICoreWebView2NavigationCompletedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs*) -> HRESULT {
              etat_.navigation_en_cours = false;
              return S_OK;
            })
            .Get(),
        &jeton_);
    if (FAILED(resultat)) return resultat;
    resultat = vue_->add_NewWindowRequested(
        gestionnaire<ICoreWebView2NewWindowRequestedEventHandler>(
            IID_ICoreWebView2NewWindowRequestedEventHandler,
            [this](ICoreWebView2* vue, ICoreWebView2NewWindowRequestedEventArgs* arguments) -> HRESULT {
              // No second window, whatever follows: an allowed address goes to the desktop's opener.
              HRESULT lu = arguments->put_Handled(TRUE);
              if (FAILED(lu)) return lu;
              TexteCom uri;
              if (FAILED(lu = arguments->get_Uri(uri.adresse()))) return lu;
              const auto issue = nouvelle_fenetre(configuration_, etat_, en_utf8(uri.valeur()).value_or(""));
              if (issue.avis) annoncer(*issue.avis);
              return vue->ExecuteScript(en_utf16(issue.script).c_str(), nullptr);
            })
            .Get(),
        &jeton_);
    if (FAILED(resultat)) return resultat;
    // window.print() runs the view's own print dialog: nothing to add.
    return vue_->add_ProcessFailed(
        gestionnaire<ICoreWebView2ProcessFailedEventHandler>(
            IID_ICoreWebView2ProcessFailedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* arguments) -> HRESULT {
              return processus_echoue(arguments);
            })
            .Get(),
        &jeton_);
  }

  // The page's engine ended: load the interface once more, or stop after a second end within
  // a minute. When the browser process itself ended, every object of the view is dead: the
  // engine is made again, under the same rule. A page that is only slow to answer (the event
  // repeats while it works) is left alone: reloading it would lose what the user is typing.
  HRESULT processus_echoue(ICoreWebView2ProcessFailedEventArgs* arguments) {
    COREWEBVIEW2_PROCESS_FAILED_KIND genre{};
    const HRESULT lu = arguments->get_ProcessFailedKind(&genre);
    if (FAILED(lu)) return lu;
    const bool page = genre == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED;
    const bool navigateur = genre == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
    if (!page && !navigateur) return S_OK;
    const auto& textes = configuration_.textes;
    const auto suite = (page ? suivi_moteur_ : suivi_navigateur_).arret(maintenant_ms());
    if (suite == SuiteArret::Abandonner) annoncer(textes.moteur_arrete);
    if (suite != SuiteArret::Recharger) return S_OK;
    annoncer(textes.moteur_relance);
    if (page) return vue_->Navigate(en_utf16(adresse_interface()).c_str());
    if (controleur_) controleur_->Close();
    vue_.Reset();
    controleur_.Reset();
    environnement_.Reset();
    etat_ = EtatPont{};
    if (auto cree = creer_environnement(); !cree) echouer("moteur WebView2 non recréé", E_FAIL);
    return S_OK;
  }

  std::string adresse_interface() const { return origine_interface(configuration_) + configuration_.page; }

  // Raised on any thread (a server's connection): queued, then run on the window's thread.
  void mettre_evenement(const std::string& nom) {
    std::lock_guard garde(verrou_evenements_);
    evenements_.push_back(nom);
    if (evenements_.size() == 1 && fenetre_evenements_ != nullptr)
      ::PostMessageW(fenetre_evenements_, message_evenements, 0, 0);
  }

  void distribuer_evenements() {
    std::vector<std::string> noms;
    {
      std::lock_guard garde(verrou_evenements_);
      noms.swap(evenements_);
    }
    // Before the view exists the page has no listener yet: nothing to tell it.
    if (!vue_) return;
    for (const auto& nom : noms) vue_->ExecuteScript(en_utf16(script_evenement(nom)).c_str(), nullptr);
  }

  void annoncer(const std::string& texte) {
    if (avis_ == nullptr) return;
    ::SetWindowTextW(avis_, en_utf16(texte + "   ✕").c_str());
    ::ShowWindow(avis_, SW_SHOW);
    ajuster();
  }

  // The notice bar speaks in the system's message font, at the window's resolution.
  void regler_police_avis() {
    NONCLIENTMETRICSW mesures{};
    mesures.cbSize = sizeof mesures;
    if (!::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof mesures, &mesures, 0,
                                      ::GetDpiForWindow(fenetre_)))
      return;
    const HFONT police = ::CreateFontIndirectW(&mesures.lfMessageFont);
    if (police == nullptr) return;
    ::SendMessageW(avis_, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
    if (police_avis_ != nullptr) ::DeleteObject(police_avis_);
    police_avis_ = police;
  }

  // The notice bar on top when shown, the view below it.
  void ajuster() {
    RECT client{};
    ::GetClientRect(fenetre_, &client);
    const bool avis_visible = avis_ != nullptr && ::IsWindowVisible(avis_);
    const int haut = avis_visible ? physiques(hauteur_avis, ::GetDpiForWindow(fenetre_)) : 0;
    if (avis_visible) ::MoveWindow(avis_, 0, 0, client.right, haut, TRUE);
    if (controleur_) {
      client.top = haut;
      controleur_->put_Bounds(client);
    }
  }

  LRESULT traiter(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
      case WM_SIZE:
        ajuster();
        if (controleur_) controleur_->put_IsVisible(w != SIZE_MINIMIZED);
        return 0;
      case WM_SETFOCUS:
        if (controleur_) controleur_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
        return 0;
      case WM_GETMINMAXINFO: {
        // The minimum is the page's, in logical pixels, whatever the screen's scale.
        const auto& reglages = configuration_.fenetre;
        const UINT ppp = ::GetDpiForWindow(fenetre_ != nullptr ? fenetre_ : ::GetDesktopWindow());
        RECT cadre{0, 0, physiques(reglages.largeur_min, ppp), physiques(reglages.hauteur_min, ppp)};
        ::AdjustWindowRectExForDpi(&cadre, WS_OVERLAPPEDWINDOW, FALSE, 0, ppp);
        auto* mesures = reinterpret_cast<MINMAXINFO*>(l);
        mesures->ptMinTrackSize = {cadre.right - cadre.left, cadre.bottom - cadre.top};
        return 0;
      }
      case WM_MOVE:
      case WM_MOVING:
        // The view places its own pop-ups (lists, date pickers) from the window's position.
        if (controleur_) controleur_->NotifyParentWindowPositionChanged();
        return message == WM_MOVING ? TRUE : 0;
      case WM_DPICHANGED: {
        regler_police_avis();
        const auto* propose = reinterpret_cast<const RECT*>(l);
        ::SetWindowPos(fenetre_, nullptr, propose->left, propose->top, propose->right - propose->left,
                       propose->bottom - propose->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_COMMAND:
        if (LOWORD(w) == identifiant_avis && HIWORD(w) == STN_CLICKED) {
          ::ShowWindow(avis_, SW_HIDE);
          ajuster();
        }
        return 0;
      case message_evenements:
        distribuer_evenements();
        return 0;
      case WM_DESTROY: {
        std::lock_guard garde(verrou_evenements_);
        fenetre_evenements_ = nullptr;
      }
        fenetre_ = nullptr;
        ::PostQuitMessage(code_sortie_);
        return 0;
      default:
        return ::DefWindowProcW(fenetre_, message, w, l);
    }
  }

  static LRESULT CALLBACK procedure(HWND fenetre, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      auto* creation = reinterpret_cast<CREATESTRUCTW*>(l);
      ::SetWindowLongPtrW(fenetre, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
      static_cast<HoteWebView2*>(creation->lpCreateParams)->fenetre_ = fenetre;
    }
    auto* hote = reinterpret_cast<HoteWebView2*>(::GetWindowLongPtrW(fenetre, GWLP_USERDATA));
    if (hote == nullptr) return ::DefWindowProcW(fenetre, message, w, l);
    return hote->traiter(message, w, l);
  }

  ConfigurationHote configuration_;
  ChargeurWebView2 chargeur_;
  HWND fenetre_ = nullptr;
  HWND avis_ = nullptr;  // owned by the window
  HFONT police_avis_ = nullptr;
  ComPtr<ICoreWebView2Environment> environnement_;
  ComPtr<ICoreWebView2Controller> controleur_;
  ComPtr<ICoreWebView2> vue_;
  // The handlers live as long as the view: their registration tokens are never needed again.
  EventRegistrationToken jeton_{};
  EtatPont etat_;
  SuiviMoteur suivi_moteur_;
  SuiviMoteur suivi_navigateur_;
  int code_sortie_ = 0;
  std::mutex verrou_evenements_;
  std::vector<std::string> evenements_;
  // The window as the other threads see it: none once destroyed.
  HWND fenetre_evenements_ = nullptr;
};

}  // namespace

// Variables by which whoever starts the program could steer the engine: its command line (a
// remote-debugging port would hand anyone the bridge), another profile, another engine.
constexpr const wchar_t* variables_moteur[] = {L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS", L"WEBVIEW2_USER_DATA_FOLDER",
                                               L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER",
                                               L"WEBVIEW2_RELEASE_CHANNEL_PREFERENCE"};

Resultat<std::unique_ptr<Hote>> creer_hote(int&, char**&, ConfigurationHote configuration) {
  // DLLs are looked for in the system's folder and the program's own, never in the working
  // folder or the PATH, where anyone could plant one.
  ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
  for (const wchar_t* variable : variables_moteur) ::SetEnvironmentVariableW(variable, nullptr);
  // WebView2 serves the interface on a secure origin of its own kind; automation is for the
  // Linux window tests only.
  configuration.schema = schema_securise;
  configuration.automatisation = Automatisation::Refusee;
  ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  if (const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); FAILED(com)) {
    return Erreur{"initialisation COM impossible (" + code_hresult(com) + ")"};
  }
  auto chargeur = charger_webview2();
  if (!chargeur) return Erreur{chargeur.erreur()};
  if (auto version = version_runtime(chargeur.valeur()); !version) return Erreur{version.erreur()};
  auto hote = std::make_unique<HoteWebView2>(std::move(configuration), chargeur.valeur());
  if (auto ouverte = hote->ouvrir(); !ouverte) return Erreur{ouverte.erreur()};
  return std::unique_ptr<Hote>(std::move(hote));
}

}  // namespace korvex::plateforme
