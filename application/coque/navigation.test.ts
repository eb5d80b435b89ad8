import { describe, expect, it } from 'vitest';
import { TAILLE_HISTORIQUE } from './historique';
import {
  barreBasVisible,
  etatNavigationInitial,
  reduireNavigation,
  type ActionNavigation,
  type Destination,
  type EtatNavigation,
} from './navigation';
import { vueAccessible, type DefinitionVue } from '../interface/vue';
import { REGISTRE_APPLICATION } from './vues-enregistrees';

const tousDroits = {
  peutEcrire: true,
  peutSupprimer: true,
  peutGererEquipe: true,
  peutGererParametres: true,
  peutVoirAudit: true,
};
const contexte = { droits: tousDroits, secondaire: false, registre: REGISTRE_APPLICATION };
const versModule = (moduleId: string): Destination => ({
  type: 'module',
  moduleId,
});
const versAccueil: Destination = { type: 'vue', vue: 'accueil' };

function jouer(etat: EtatNavigation, ...actions: ActionNavigation[]): EtatNavigation {
  return actions.reduce(reduireNavigation, etat);
}
const naviguer = (destination: Destination): ActionNavigation => ({
  type: 'naviguer',
  destination,
  contexte,
});
const depiler: ActionNavigation = { type: 'depiler' };
const depart = etatNavigationInitial('module1');

describe('historique de navigation', () => {
  it('revient pas à pas sur les modules quittés, puis au tableau de bord', () => {
    let etat = jouer(
      depart,
      naviguer(versModule('module1')),
      naviguer(versModule('module2')),
      naviguer(versModule('module3')),
    );
    etat = jouer(etat, depiler);
    expect([etat.vue, etat.moduleId]).toEqual(['module', 'module2']);
    etat = jouer(etat, depiler);
    expect([etat.vue, etat.moduleId]).toEqual(['module', 'module1']);
    etat = jouer(etat, depiler);
    expect(etat.vue).toBe('accueil');
    expect(jouer(etat, depiler)).toBe(etat);
  });

  it("n'empile rien et ne relance pas l'écran quand on rouvre le même module", () => {
    const ouvert = jouer(depart, naviguer(versModule('module1')), { type: 'sousVue', sousVue: 'fiche' });
    const etat = jouer(ouvert, { type: 'basculerTiroir' }, naviguer(versModule('module1')));
    expect(etat.historique).toEqual([{ ecran: 'accueil' }]);
    expect([etat.entree, etat.sousVue, etat.tiroirOuvert]).toEqual([ouvert.entree, 'fiche', false]);
  });

  it('garde les 40 derniers lieux seulement', () => {
    let etat = depart;
    for (let i = 0; i < TAILLE_HISTORIQUE + 1; i += 1) etat = jouer(etat, naviguer(versModule(`module${(i % 5) + 1}`)));
    expect(etat.historique).toHaveLength(TAILLE_HISTORIQUE);
    expect(etat.historique[0]).toEqual({
      ecran: 'module',
      moduleId: 'module1',
    });
  });

  it('vide l’historique en revenant au tableau de bord, et sans historique le retour y mène', () => {
    let etat = jouer(depart, naviguer(versModule('module2')), naviguer(versModule('module4')), naviguer(versAccueil));
    expect(etat.historique).toEqual([]);
    etat = jouer({ ...etat, vue: 'module', moduleId: 'module5' }, depiler);
    expect(etat.vue).toBe('accueil');
  });

  it('ferme les menus à chaque déplacement', () => {
    const etat = jouer(depart, { type: 'basculerTiroir' }, naviguer(versModule('module1')));
    expect([etat.tiroirOuvert, etat.plusOuvert]).toEqual([false, false]);
  });
});

describe('protection d’un formulaire modifié', () => {
  const enSaisie = jouer(
    depart,
    naviguer(versModule('module1')),
    { type: 'sousVue', sousVue: 'formulaire' },
    { type: 'formulaireModifie', modifie: true },
    { type: 'basculerPlus' },
  );

  it('met la navigation en attente et ferme les menus', () => {
    const etat = jouer(enSaisie, naviguer(versModule('module2')));
    expect(etat.enAttente).toEqual(versModule('module2'));
    expect([etat.vue, etat.moduleId, etat.sousVue, etat.formulaireModifie]).toEqual([
      'module',
      'module1',
      'formulaire',
      true,
    ]);
    expect(etat.plusOuvert).toBe(false);
    expect(etat.entree).toBe(enSaisie.entree);
  });

  it('« Continuer la saisie » garde le formulaire', () => {
    const etat = jouer(enSaisie, naviguer(versModule('module2')), {
      type: 'continuerSaisie',
    });
    expect(etat).toEqual({ ...enSaisie, plusOuvert: false });
  });

  it('« Quitter sans enregistrer » effectue la navigation', () => {
    const etat = jouer(enSaisie, naviguer(versAccueil), {
      type: 'quitterSansEnregistrer',
    });
    expect([etat.vue, etat.formulaireModifie, etat.enAttente, etat.historique]).toEqual(['accueil', false, null, []]);
  });

  it('rouvrir le même module après confirmation relance son écran sur la liste', () => {
    const etat = jouer(enSaisie, naviguer(versModule('module1')), {
      type: 'quitterSansEnregistrer',
    });
    expect([etat.moduleId, etat.sousVue, etat.entree]).toEqual(['module1', 'liste', enSaisie.entree + 1]);
  });

  it('laisse passer un formulaire non modifié', () => {
    const etat = jouer(enSaisie, { type: 'formulaireModifie', modifie: false }, naviguer(versModule('module3')));
    expect([etat.moduleId, etat.enAttente]).toEqual(['module3', null]);
  });
});

describe('barre du bas', () => {
  it.each([
    ['accueil', 'liste', true],
    ['module', 'liste', true],
    ['module', 'formulaire', false],
    ['module', 'fiche', false],
  ] as const)('vue %s, écran module %s : %s', (vue, sousVue, attendu) => {
    expect(barreBasVisible({ ...depart, vue, sousVue }, REGISTRE_APPLICATION)).toBe(attendu);
  });
});

describe('vues soumises à un droit', () => {
  const journal = {
    id: 'accueil',
    autorisee: (d) => d.peutVoirAudit,
    surSecondaire: false,
  } as Pick<DefinitionVue, 'id' | 'autorisee' | 'surSecondaire'> as DefinitionVue;
  it.each([
    [tousDroits, false, true],
    [{ ...tousDroits, peutVoirAudit: false }, false, false],
    [tousDroits, true, false],
  ])('droits %o, secondaire %s : %s', (droits, secondaire, attendu) => {
    expect(vueAccessible(journal, droits, secondaire)).toBe(attendu);
  });
});
