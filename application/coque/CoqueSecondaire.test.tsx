// @vitest-environment jsdom
// The device's role at start, and a secondary device from the join screen to its dashboard.
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Application } from '../Application';
import { creerClientWifi } from '../sharing/client-wifi';
import { creerServeurFactice, JETON_FACTICE } from '../sharing/essai-serveur';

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
    // The dashboard follows the frame as soon as the page is free.
    expect(await screen.findByText('Tableau de bord — Plomberie du Fleuve')).toBeTruthy();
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

describe('un appareil secondaire et ses conflits Wi-Fi', () => {
  const TABLE = 'interventions_plomberie';
  const version = (id: string, v: number, nom: string) => ({ id, version_enregistrement: v, nom_client: nom });

  it('montre la carte du mode collaborateur, en ligne puis hors ligne', async () => {
    window.history.replaceState(null, '', '/rejoindre-equipe');
    sessionStorage.setItem('korvex-wifi-secondary-token', JETON_FACTICE);
    const serveur = creerServeurFactice();
    render(<Application client={clientSur(serveur)} />);
    const carte = await screen.findByTestId('kpi-mode-collaborateur');
    expect(carte.textContent).toBe('Mode collaborateurWi-Fi synchronisé');
    serveur.reseauCoupe = true;
    fireEvent.click(screen.getByTestId('btn-sync-wifi-maintenant'));
    await waitFor(() =>
      expect(screen.getByTestId('kpi-mode-collaborateur').textContent).toBe('Mode collaborateurHors ligne'),
    );
  });

  it('rouvre après un rechargement les conflits gardés, et chaque choix va au principal', async () => {
    window.history.replaceState(null, '', '/rejoindre-equipe');
    sessionStorage.setItem('korvex-wifi-secondary-token', JETON_FACTICE);
    localStorage.setItem(
      'korvex-wifi-conflits-en-attente',
      JSON.stringify([
        {
          table: TABLE,
          id: 'a',
          local: version('a', 2, 'Mien A'),
          distant: version('a', 3, 'Maître A'),
          source: 'wifi',
        },
        {
          table: TABLE,
          id: 'b',
          local: version('b', 2, 'Mien B'),
          distant: version('b', 2, 'Maître B'),
          source: 'wifi',
        },
      ]),
    );
    const serveur = creerServeurFactice({ [TABLE]: [version('a', 3, 'Maître A'), version('b', 2, 'Maître B')] });
    render(<Application client={clientSur(serveur)} />);

    const dialogue = await screen.findByTestId('modal-conflits-sync');
    expect(within(dialogue).getByRole('heading').textContent).toBe('Conflit de synchronisation (2 restants)');
    expect(within(dialogue).getByText('Conflit Wi-Fi (HTTP 409)')).toBeTruthy();
    expect(within(dialogue).getByText('Mien A')).toBeTruthy();

    // "Reporter" puts them aside: still stored, and the banner reopens them.
    fireEvent.click(within(dialogue).getByText('Reporter'));
    expect(screen.queryByTestId('modal-conflits-sync')).toBeNull();
    expect(JSON.parse(localStorage.getItem('korvex-wifi-conflits-en-attente') ?? '[]')).toHaveLength(2);
    const rappel = screen.getByTestId('conflits-reportes-wifi');
    expect(rappel.textContent).toContain('2 conflit(s) en attente de votre choix');
    fireEvent.click(within(rappel).getByText('Arbitrer'));

    // Keeping my version without network: said in the dialog, the conflict stays.
    serveur.reseauCoupe = true;
    fireEvent.click(await screen.findByTestId('conflit-garder-local'));
    expect((await screen.findByTestId('erreur-conflit')).textContent).toBe(
      "Hors ligne : votre version n'a pas pu être envoyée. Le conflit reste en attente de votre choix.",
    );
    expect(screen.getByRole('heading', { name: /Conflit de synchronisation/ }).textContent).toContain('2 restants');

    serveur.reseauCoupe = false;
    await waitFor(() => expect((screen.getByTestId('conflit-garder-local') as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(screen.getByTestId('conflit-garder-local'));
    await waitFor(() =>
      expect(screen.getByRole('heading', { name: /Conflit de synchronisation/ }).textContent).toBe(
        'Conflit de synchronisation (1 restant)',
      ),
    );
    expect(screen.queryByTestId('erreur-conflit')).toBeNull();
    const envoi = serveur.appels.filter((x) => x.chemin === '/api/wifi/mutate').at(-1)?.corps;
    expect(envoi).toMatchObject({ type: 'upsert', force: true, base_version: 3, record: version('a', 2, 'Mien A') });
    expect(serveur.tables[TABLE].find((f) => f.id === 'a')?.nom_client).toBe('Mien A');

    // Taking the principal's version sends nothing and empties the stored list.
    const envois = serveur.appels.filter((x) => x.chemin === '/api/wifi/mutate').length;
    await waitFor(() =>
      expect((screen.getByTestId('conflit-prendre-distant') as HTMLButtonElement).disabled).toBe(false),
    );
    fireEvent.click(screen.getByTestId('conflit-prendre-distant'));
    await waitFor(() => expect(screen.queryByTestId('modal-conflits-sync')).toBeNull());
    expect(serveur.appels.filter((x) => x.chemin === '/api/wifi/mutate')).toHaveLength(envois);
    expect(localStorage.getItem('korvex-wifi-conflits-en-attente')).toBe('[]');
    expect(serveur.tables[TABLE].find((f) => f.id === 'b')?.nom_client).toBe('Maître B');
    expect(screen.queryByTestId('conflits-reportes-wifi')).toBeNull();
  });
});
