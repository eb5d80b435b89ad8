// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ecouterRetourCalendrier, ecouterRetourModule } from '../interface/evenements-retour';
import { etatNavigationInitial, reduireNavigation, type ActionNavigation, type EtatNavigation } from './navigation';
import { ENVIRONNEMENT_PAGE, executerRetour } from './retour';

const nettoyages: (() => void)[] = [];
afterEach(() => {
  nettoyages.splice(0).forEach((f) => f());
  document.body.innerHTML = '';
});

const enModule: EtatNavigation = {
  ...etatNavigationInitial('module1'),
  vue: 'module',
  moduleId: 'module2',
  historique: [{ ecran: 'accueil' }, { ecran: 'module', moduleId: 'module1' }],
};

function retour(etat: EtatNavigation) {
  const actions: ActionNavigation[] = [];
  const etape = executerRetour(etat, ENVIRONNEMENT_PAGE, (a) => actions.push(a));
  return { etape, etat: actions.reduce(reduireNavigation, etat) };
}

describe('action de retour', () => {
  it('ferme d’abord un calendrier ouvert, sans déranger l’écran du module', () => {
    const fermer = vi.fn();
    const ecranModule = vi.fn(() => true);
    nettoyages.push(ecouterRetourCalendrier(fermer), ecouterRetourModule(ecranModule));
    document.body.innerHTML = '<div data-testid="calendrier-popover-date_intervention"></div>';
    const { etape, etat } = retour(enModule);
    expect(etape).toBe('calendrier');
    expect(fermer).toHaveBeenCalledTimes(1);
    expect(ecranModule).not.toHaveBeenCalled();
    expect(etat).toEqual(enModule);
  });

  it('abandonne une navigation en attente', () => {
    const { etape, etat } = retour({
      ...enModule,
      enAttente: { type: 'vue', vue: 'accueil' },
      formulaireModifie: true,
    });
    expect(etape).toBe('abandonNavigation');
    expect([etat.enAttente, etat.vue, etat.formulaireModifie]).toEqual([null, 'module', true]);
  });

  it('ferme les menus ouverts', () => {
    const { etape, etat } = retour({ ...enModule, tiroirOuvert: true });
    expect(etape).toBe('fermerMenus');
    expect(etat.tiroirOuvert).toBe(false);
    expect(etat.historique).toEqual(enModule.historique);
  });

  it("s'arrête quand l'écran du module a fermé une de ses couches", () => {
    nettoyages.push(ecouterRetourModule(() => true));
    const { etape, etat } = retour(enModule);
    expect(etape).toBe('module');
    expect(etat).toEqual(enModule);
  });

  it("remonte l'historique quand l'écran du module n'a rien à fermer", () => {
    nettoyages.push(ecouterRetourModule(() => false));
    const { etape, etat } = retour(enModule);
    expect(etape).toBe('historique');
    expect([etat.vue, etat.moduleId]).toEqual(['module', 'module1']);
  });
});
