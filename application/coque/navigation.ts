// Where the user is and how they move: views, modules, history, the guard over a dirty form,
// and the menus that every move closes. Pure: the shell keeps it in a reducer.
import type { VueModule } from '../engine/ecran-module/contrat';
import { lieu, memeLieu, pousserHistorique, type Lieu } from './historique';
import { definitionVue, vueAccessible, type DroitsVues, type IdVue } from './vues';

export type Destination =
  { readonly type: 'module'; readonly moduleId: string } | { readonly type: 'vue'; readonly vue: IdVue };

export interface EtatNavigation {
  readonly vue: IdVue;
  readonly moduleId: string;
  readonly historique: readonly Lieu[];
  /** Reported by the module screen. */
  readonly sousVue: VueModule;
  readonly formulaireModifie: boolean;
  readonly tiroirOuvert: boolean;
  readonly plusOuvert: boolean;
  readonly barreLateraleRepliee: boolean;
  /** A navigation waiting for the user's answer about unsaved changes. */
  readonly enAttente: Destination | null;
  /** Raised on every move performed: the shell remounts the module screen and scrolls up. */
  readonly entree: number;
}

export function etatNavigationInitial(premierModule: string): EtatNavigation {
  return {
    vue: 'accueil',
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
  readonly droits: DroitsVues;
  readonly secondaire: boolean;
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
  | { readonly type: 'sousVue'; readonly sousVue: VueModule }
  | { readonly type: 'formulaireModifie'; readonly modifie: boolean }
  | { readonly type: 'reinitialiser'; readonly premierModule: string };

const MENUS_FERMES = { tiroirOuvert: false, plusOuvert: false } as const;

function lieuActuel(etat: EtatNavigation): Lieu {
  return lieu(etat.vue, etat.moduleId);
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
    const vers = lieu('module', destination.moduleId);
    return {
      ...base,
      vue: 'module',
      moduleId: destination.moduleId,
      historique: pousserHistorique(etat.historique, quitte, vers),
    };
  }
  if (destination.vue === 'accueil') return { ...base, vue: 'accueil', historique: [] };
  return {
    ...base,
    vue: destination.vue,
    historique: pousserHistorique(etat.historique, quitte, lieu(destination.vue, etat.moduleId)),
  };
}

function saisieProtegee(etat: EtatNavigation): boolean {
  return definitionVue(etat.vue).protegeSaisie && etat.formulaireModifie;
}

export function reduireNavigation(etat: EtatNavigation, action: ActionNavigation): EtatNavigation {
  switch (action.type) {
    case 'naviguer': {
      const { destination, contexte } = action;
      if (
        destination.type === 'vue' &&
        !vueAccessible(definitionVue(destination.vue), contexte.droits, contexte.secondaire)
      ) {
        return etat;
      }
      if (saisieProtegee(etat)) return { ...etat, ...MENUS_FERMES, enAttente: destination };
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
          historique: etat.historique.slice(0, -1),
        };
      }
      return etat.vue === 'accueil' ? etat : { ...base, vue: 'accueil' };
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

/** The bottom bar: on views that have it, and in a module only while its list shows. */
export function barreBasVisible(etat: EtatNavigation): boolean {
  if (!definitionVue(etat.vue).barreBas) return false;
  return etat.vue !== 'module' || etat.sousVue === 'liste';
}
