// @vitest-environment jsdom
// The device's role at start, and a secondary device from the join screen to its dashboard.
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Application } from '../Application';
import { creerClientWifi } from '../sharing/client-wifi';
import { creerServeurFactice, JETON_FACTICE } from '../sharing/serveur-factice';

vi.mock('../engine/ecran-module/EcranModule', () => ({
  EcranModule: () => <section data-testid="ecran-module" />,
}));

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  window.scrollTo = vi.fn();
  vi.stubGlobal('innerWidth', 800);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  window.history.replaceState(null, '', '/');
});

function clientSur(serveur: ReturnType<typeof creerServeurFactice>) {
  return creerClientWifi({ stockages: { session: sessionStorage, local: localStorage }, recuperer: serveur.recuperer });
}

describe('le rôle de l’appareil au démarrage', () => {
  it('une page sans marque ni invitation est l’appareil principal, sans rien demander au réseau', async () => {
    const serveur = creerServeurFactice();
    render(<Application client={clientSur(serveur)} />);
    expect(await screen.findByText("Initialisation de l'appareil maître")).toBeTruthy();
    expect(serveur.appels).toEqual([]);
  });

  it('une page ouverte par le lien d’invitation montre l’écran pour rejoindre, le code rempli', async () => {
    window.history.replaceState(null, '', '/rejoindre-equipe?invite=482913');
    render(<Application client={clientSur(creerServeurFactice())} />);
    const code = (await screen.findByTestId('wifi-input-code')) as HTMLInputElement;
    expect(code.value).toBe('482913');
    expect(screen.queryByText("Initialisation de l'appareil maître")).toBeNull();
    expect(screen.queryByTestId('ecran-connexion')).toBeNull();
  });
});

describe('un appareil secondaire', () => {
  it('reprend sa session sur les tables du partage, sans outils du principal, et se déconnecte', async () => {
    window.history.replaceState(null, '', '/rejoindre-equipe');
    sessionStorage.setItem('korvex-wifi-secondary-token', JETON_FACTICE);
    const serveur = creerServeurFactice({
      interventions_plomberie: [
        { id: 'a', nom_client: 'A' },
        { id: 'b', nom_client: 'B', est_formation: true },
      ],
      caisse_plomberie: [{ id: 'c', libelle_operation: 'C' }],
    });
    serveur.role = 'proprietaire';
    render(<Application client={clientSur(serveur)} />);

    const banniere = await screen.findByTestId('banniere-wifi-secondaire');
    expect(within(banniere).getByTestId('statut-wifi-secondaire').textContent).toBe('Connecté au Wi-Fi équipe');
    expect(screen.getByText('Tableau de bord — Plomberie du Fleuve')).toBeTruthy();
    expect(screen.getByTestId('kpi-total-fiches').textContent).toContain('2');
    expect(screen.queryByTestId('charger-exemples-accueil')).toBeNull();
    expect(screen.queryByTestId('bouton-parametres')).toBeNull();
    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    const tiroir = screen.getByTestId('drawer-modules');
    expect(within(tiroir).queryByTestId('drawer-parametres')).toBeNull();
    expect(within(tiroir).getByText('Déconnexion Wi-Fi')).toBeTruthy();
    fireEvent.click(screen.getByTestId('drawer-module1'));
    expect(screen.getByTestId('ecran-module')).toBeTruthy();

    const bouton = screen.getByTestId('bouton-verrouiller');
    expect(bouton.getAttribute('aria-label')).toBe('Déconnecter la session Wi-Fi');
    expect(bouton.getAttribute('title')).toBe('Déconnexion (awa)');
    fireEvent.click(bouton);
    expect((await screen.findByTestId('erreur-rejoindre')).textContent).toContain(
      "Vous avez été déconnecté de l'équipe.",
    );
    expect(sessionStorage.getItem('korvex-wifi-secondary-token')).toBeNull();
  });
});
