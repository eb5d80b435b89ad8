// Where the user is and how they move: views, modules, history, the guard over a dirty form,
// and the menus that every move closes. Pure: the shell keeps it in a reducer.
import { vueAccessible, type DroitsVue, type SousVue } from '../interface/vue';
import { lieu, memeLieu, pousserHistorique, VUE_MODULE, type Lieu } from './historique';
import type { RegistreVues } from './registre-vues';

export type Destination =
  | { readonly type: 'module'; readonly moduleId: string }
  | { readonly type: 'vue'; readonly vue: string; readonly parametres?: unknown };

export interface EtatNavigation {
  readonly vue: string;
  readonly moduleId: string;
  /** What the current view was opened with. */
  readonly parametres?: unknown;
  readonly historique: readonly Lieu[];
  /** Reported by the module screen. */
  readonly sousVue: SousVue;
  readonly formulaireModifie: boolean;
  readonly tiroirOuvert: boolean;
  readonly plusOuvert: boolean;
  readonly barreLateraleRepliee: boolean;
  /** A navigation waiting for the user's answer about unsaved changes. */
  readonly enAttente: Destination | null;
  /** Raised on every move performed: the shell remounts the module screen and scrolls up. */
  readonly entree: number;
}

/** Home: where the application opens and where an empty history leads back. */
export const VUE_ACCUEIL = 'accueil';

export function etatNavigationInitial(premierModule: string): EtatNavigation {
  return {
    vue: VUE_ACCUEIL,
    moduleId: premierModule,
    historique: [],
    sousVue: 'liste',
    formulaireModifie: false,
    tiroirOuvert: false,
    plusOuvert: false,
    barreLateraleRepliee: false,
    enAttente: null,
    entree: 0,
  };
}

export interface ContexteDroits {
  readonly droits: DroitsVue;
  readonly secondaire: boolean;
  readonly registre: RegistreVues;
}

export type ActionNavigation =
  | {
      readonly type: 'naviguer';
      readonly destination: Destination;
      readonly contexte: ContexteDroits;
    }
  | { readonly type: 'quitterSansEnregistrer' }
  | { readonly type: 'continuerSaisie' }
  | { readonly type: 'depiler' }
  | { readonly type: 'basculerTiroir' }
  | { readonly type: 'basculerPlus' }
  | { readonly type: 'fermerMenus' }
  | { readonly type: 'basculerBarreLaterale' }
  | { readonly type: 'sousVue'; readonly sousVue: SousVue }
  | { readonly type: 'formulaireModifie'; readonly modifie: boolean }
  | { readonly type: 'reinitialiser'; readonly premierModule: string };

const MENUS_FERMES = { tiroirOuvert: false, plusOuvert: false } as const;

function lieuActuel(etat: EtatNavigation): Lieu {
  return lieu(etat.vue, etat.moduleId, etat.parametres);
}

/** Performs a move without asking. */
function effectuer(etat: EtatNavigation, destination: Destination): EtatNavigation {
  const quitte = lieuActuel(etat);
  const base = {
    ...etat,
    ...MENUS_FERMES,
    enAttente: null,
    sousVue: 'liste' as const,
    formulaireModifie: false,
    entree: etat.entree + 1,
  };
  if (destination.type === 'module') {
    const vers = lieu(VUE_MODULE, destination.moduleId);
    return {
      ...base,
      vue: VUE_MODULE,
      moduleId: destination.moduleId,
      parametres: undefined,
      historique: pousserHistorique(etat.historique, quitte, vers),
    };
  }
  if (destination.vue === VUE_ACCUEIL) return { ...base, vue: VUE_ACCUEIL, parametres: undefined, historique: [] };
  return {
    ...base,
    vue: destination.vue,
    parametres: destination.parametres,
    historique: pousserHistorique(
      etat.historique,
      quitte,
      lieu(destination.vue, etat.moduleId, destination.parametres),
    ),
  };
}

function saisieProtegee(etat: EtatNavigation, registre: RegistreVues): boolean {
  return registre.vue(etat.vue)?.protegeSaisie === true && etat.formulaireModifie;
}

export function reduireNavigation(etat: EtatNavigation, action: ActionNavigation): EtatNavigation {
  switch (action.type) {
    case 'naviguer': {
      const { destination, contexte } = action;
      if (destination.type === 'vue') {
        const vue = contexte.registre.vue(destination.vue);
        if (vue === undefined || !vueAccessible(vue, contexte.droits, contexte.secondaire)) return etat;
      }
      if (saisieProtegee(etat, contexte.registre)) return { ...etat, ...MENUS_FERMES, enAttente: destination };
      // The module already shown stays as it is (detail view, clean form, selection); only the menus close.
      if (destination.type === 'module' && etat.vue === VUE_MODULE && destination.moduleId === etat.moduleId) {
        return reduireNavigation(etat, { type: 'fermerMenus' });
      }
      return effectuer(etat, destination);
    }
    case 'quitterSansEnregistrer':
      return etat.enAttente === null ? etat : effectuer({ ...etat, formulaireModifie: false }, etat.enAttente);
    case 'continuerSaisie':
      return { ...etat, enAttente: null };
    case 'depiler': {
      const precedent = etat.historique[etat.historique.length - 1];
      const base = {
        ...etat,
        ...MENUS_FERMES,
        sousVue: 'liste' as const,
        formulaireModifie: false,
        entree: etat.entree + 1,
      };
      if (precedent !== undefined) {
        return {
          ...base,
          vue: precedent.ecran,
          moduleId: precedent.moduleId ?? etat.moduleId,
          parametres: precedent.parametres,
          historique: etat.historique.slice(0, -1),
        };
      }
      return etat.vue === VUE_ACCUEIL ? etat : { ...base, vue: VUE_ACCUEIL, parametres: undefined };
    }
    case 'basculerTiroir':
      return { ...etat, tiroirOuvert: !etat.tiroirOuvert, plusOuvert: false };
    case 'basculerPlus':
      return { ...etat, plusOuvert: !etat.plusOuvert, tiroirOuvert: false };
    case 'fermerMenus':
      return etat.tiroirOuvert || etat.plusOuvert ? { ...etat, ...MENUS_FERMES } : etat;
    case 'basculerBarreLaterale':
      return { ...etat, barreLateraleRepliee: !etat.barreLateraleRepliee };
    case 'sousVue':
      return etat.sousVue === action.sousVue ? etat : { ...etat, sousVue: action.sousVue };
    case 'formulaireModifie':
      return etat.formulaireModifie === action.modifie ? etat : { ...etat, formulaireModifie: action.modifie };
    case 'reinitialiser':
      return {
        ...etatNavigationInitial(action.premierModule),
        barreLateraleRepliee: etat.barreLateraleRepliee,
      };
  }
}

/** The place shown, for comparisons and the side bar's active entry. */
export function estLieuActuel(etat: EtatNavigation, cible: Lieu): boolean {
  return memeLieu(lieuActuel(etat), cible);
}

/** A form is open in a view that protects its entry (the module screen). */
export function saisieEnCours(etat: EtatNavigation, registre: RegistreVues): boolean {
  return registre.vue(etat.vue)?.protegeSaisie === true && etat.sousVue === 'formulaire';
}

/** The bottom bar: on views that have it, and only while the view shows its list. */
export function barreBasVisible(etat: EtatNavigation, registre: RegistreVues): boolean {
  return registre.vue(etat.vue)?.barreBas === true && etat.sousVue === 'liste';
}
