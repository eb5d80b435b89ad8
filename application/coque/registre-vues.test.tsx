// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { creerCompteProprietaire, type Compte } from '../access/compte';
import { PARAMETRES_DEFAUT } from '../documents/parametres-organisation';
import { Coque } from './Coque';
import type { DepotCoque } from './depot-coque';
import { VUES_JETABLES } from './essai-vues';
import { creerRegistre } from './registre-vues';
import { VUES_ENREGISTREES } from './vues-enregistrees';

// A view registered from outside the shell's files shows in every menu for the roles it allows.
const registre = creerRegistre([...VUES_ENREGISTREES, ...VUES_JETABLES]);

let proprietaire: Compte;
beforeEach(async () => {
  proprietaire ??= await creerCompteProprietaire('Chef', '135790', 'Awa Diop');
  localStorage.clear();
  sessionStorage.clear();
  window.scrollTo = vi.fn();
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const depot = (compte: Compte): DepotCoque => ({
  listerComptes: async () => [compte],
  creerProprietaire: async () => undefined,
  lireStructure: async () => PARAMETRES_DEFAUT,
  compterFiches: async () => ({}),
  chargerExemples: async () => 0,
});

async function demarrer(role: string, largeur: number) {
  vi.stubGlobal('innerWidth', largeur);
  const compte = { ...proprietaire, role };
  sessionStorage.setItem('korvex-session-uid', compte.id);
  render(<Coque depot={depot(compte)} registre={registre} />);
  await screen.findByTestId('kpi-total-fiches');
}

/** Where each menu lists the tool: side bar on desktops, drawer on tablets, "Plus" on phones. */
const MENUS = [
  ['side bar', 1280, () => screen.getByRole('navigation', { name: 'Navigation principale' }), 'nav', 'Essai'],
  [
    'drawer',
    800,
    () => (fireEvent.click(screen.getByTestId('bouton-menu-mobile')), screen.getByTestId('drawer-modules')),
    'drawer',
    "Outil d'essai",
  ],
  [
    '"Plus" sheet',
    400,
    () => (fireEvent.click(screen.getByTestId('btn-nav-plus')), screen.getByTestId('drawer-plus')),
    'plus',
    'Essai',
  ],
] as const;

describe('a registered view', () => {
  it.each(MENUS)(
    'is listed in the %s for a manager and opens',
    async (_menu, largeur, ouvrirMenu, prefixe, libelle) => {
      await demarrer('gestionnaire', largeur);
      const menu = ouvrirMenu();
      const entree = within(menu).getByTestId(`${prefixe}-essai-outil`);
      expect(entree.textContent).toBe(libelle);
      fireEvent.click(entree);
      expect(screen.getByTestId('ecran-outil-essai').textContent).toContain('Outil ouvert par Chef');
      expect(within(screen.getByTestId('barre-contextuelle-ecran')).getByText("Outil d'essai")).toBeTruthy();
    },
  );

  it.each(MENUS)('is absent from the %s for an operator', async (_menu, largeur, ouvrirMenu, prefixe) => {
    await demarrer('operateur', largeur);
    expect(within(ouvrirMenu()).queryByTestId(`${prefixe}-essai-outil`)).toBeNull();
  });

  it('opens another view with parameters, and back returns to it', async () => {
    await demarrer('proprietaire', 1280);
    fireEvent.click(screen.getByTestId('nav-essai-outil'));
    fireEvent.click(screen.getByText('Aperçu'));
    expect(screen.getByTestId('ecran-apercu-essai').textContent).toBe('Aperçu de CH-0042');
    expect(screen.queryByTestId('btn-accueil-contextuel')).toBeNull();
    act(() => void window.dispatchEvent(new Event('korvex-back')));
    expect(screen.getByTestId('ecran-outil-essai')).toBeTruthy();
  });
});
