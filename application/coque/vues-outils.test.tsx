// @vitest-environment jsdom
// The tool views registered by their subsystems, as the shell shows them: rights, devices, menus.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { creerCompteProprietaire, type Compte } from '../access/compte';
import { PARAMETRES_DEFAUT } from '../documents/parametres-organisation';
import type { ProprietesEcranModule } from '../engine/ecran-module/contrat';
import { definirVue, type ProprietesVue } from '../interface/vue';
import { Coque } from './Coque';
import type { DepotCoque } from './depot-coque';
import { creerRegistre } from './registre-vues';
import { VUES_ENREGISTREES } from './vues-enregistrees';

vi.mock('../engine/ecran-module/EcranModule', () => ({
  EcranModule: (p: ProprietesEcranModule) => (
    <section data-testid={`module-${p.moduleId}`}>{p.modeFormation ? 'formation' : 'opérationnel'}</section>
  ),
}));

// A view that switches training on for a module, as the training screen does.
function VueEntrainement(p: ProprietesVue) {
  return (
    <button type="button" onClick={() => p.basculerFormation(true, 'module2')}>
      S’entraîner
    </button>
  );
}
const registre = creerRegistre([
  ...VUES_ENREGISTREES,
  definirVue({
    id: 'entrainement',
    titreDefaut: 'Entraînement',
    surSecondaire: true,
    menus: { icone: 'formation', ordre: 99, barreLaterale: { section: 'outils', libelle: 'Entraînement' } },
    composant: VueEntrainement,
  }),
]);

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

async function demarrer(role: string, largeur: number) {
  vi.stubGlobal('innerWidth', largeur);
  const compte = { ...proprietaire, role };
  sessionStorage.setItem('korvex-session-uid', compte.id);
  const depot: DepotCoque = {
    listerComptes: async () => [compte],
    creerProprietaire: async () => undefined,
    lireStructure: async () => ({ ...PARAMETRES_DEFAUT, nomOrganisme: 'Plomberie du Fleuve' }),
    compterFiches: async () => ({}),
    totauxAccueil: async () => ({ resteAEncaisser: 285000 }),
    chargerExemples: async () => 0,
  };
  render(<Coque depot={depot} registre={registre} />);
  await screen.findByTestId('kpi-total-fiches');
}

describe('les paramètres', () => {
  it('s’ouvrent du bouton de l’en-tête pour le propriétaire, sur ses paramètres en cours', async () => {
    await demarrer('proprietaire', 1280);
    fireEvent.click(screen.getByTestId('bouton-parametres'));
    expect(within(screen.getByTestId('barre-contextuelle-ecran')).getByText('Paramètres')).toBeTruthy();
    expect(screen.getByDisplayValue('Plomberie du Fleuve')).toBeTruthy();
  });

  it.each([
    ['proprietaire', true],
    ['gestionnaire', false],
    ['operateur', false],
  ])('figurent dans le tiroir pour « %s » : %s', async (role, present) => {
    await demarrer(role, 800);
    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    expect(within(screen.getByTestId('drawer-modules')).queryByTestId('drawer-parametres') !== null).toBe(present);
  });
});

describe('les vues d’administration', () => {
  const ENTREES = ['drawer-parametres', 'drawer-equipe', 'drawer-journal'];
  it.each([
    ['proprietaire', ENTREES],
    ['gestionnaire', ['drawer-journal']],
    ['operateur', []],
    ['lecteur', []],
  ])('figurent dans le tiroir de « %s » selon ses droits', async (role, attendues) => {
    await demarrer(role, 800);
    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    const tiroir = within(screen.getByTestId('drawer-modules'));
    expect(ENTREES.filter((id) => tiroir.queryByTestId(id) !== null)).toEqual(attendues);
  });
});

describe('l’aide et « À propos »', () => {
  it('s’ouvrent de la barre latérale et du tableau de bord pour tout rôle', async () => {
    await demarrer('lecteur', 1280);
    fireEvent.click(screen.getByText('Guide interactif'));
    expect(screen.getByTestId('ecran-aide')).toBeTruthy();
    fireEvent.click(screen.getByTestId('nav-apropos'));
    expect(screen.getByTestId('ecran-apropos')).toBeTruthy();
    expect(within(screen.getByTestId('barre-contextuelle-ecran')).getByText('À propos')).toBeTruthy();
  });
});

describe('le mode formation', () => {
  it('ouvre le module en formation sous la bannière, et la bannière en sort', async () => {
    await demarrer('proprietaire', 1280);
    fireEvent.click(screen.getByTestId('nav-entrainement'));
    fireEvent.click(screen.getByText('S’entraîner'));
    expect(screen.getByTestId('module-module2').textContent).toBe('formation');
    const banniere = screen.getByTestId('banniere-mode-formation');
    expect(banniere.textContent).toContain('Mode formation — Données fictives isolées');
    fireEvent.click(within(banniere).getByText('Revenir au mode opérationnel'));
    expect(screen.queryByTestId('banniere-mode-formation')).toBeNull();
    expect(screen.getByTestId('module-module2').textContent).toBe('opérationnel');
  });
});

describe('les rapports', () => {
  it.each(['proprietaire', 'lecteur'])(
    'figurent dans la barre latérale de « %s » et s’ouvrent de la carte du reste à encaisser',
    async (role) => {
      await demarrer(role, 1280);
      expect(screen.getByTestId('nav-rapports').textContent).toContain('Rapports');
      const carte = screen.getByTestId('kpi-reste-a-encaisser');
      expect(carte.textContent).toBe('Reste à encaisser285 000 FCFA, voir les rapports');
      fireEvent.click(carte);
      expect(await screen.findByTestId('ecran-rapports')).toBeTruthy();
      expect(within(screen.getByTestId('barre-contextuelle-ecran')).getByText('Rapports')).toBeTruthy();
    },
  );

  it('figurent dans le tiroir et la feuille « Plus » du téléphone', async () => {
    await demarrer('operateur', 390);
    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    expect(within(screen.getByTestId('drawer-modules')).getByTestId('drawer-rapports')).toBeTruthy();
    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    fireEvent.click(screen.getByTestId('btn-nav-plus'));
    expect(within(screen.getByTestId('drawer-plus')).getByTestId('plus-rapports')).toBeTruthy();
  });
});
