// The displayed list of a module: status filter, search, then a stable sort.
import { cleTriDate } from '../champs/dates';
import { estMontantListe } from '../champs/montants';
import { nombreOuZero } from '../champs/nombres';
import { champStatut, trouverChamp } from '../definitions/modules';
import type { FieldDefinition, ModuleDefinition, SensTri, ValeursFiche } from '../definitions/types';
import { normaliserRecherche, texteRecherche } from './recherche';

export const TOUS_STATUTS = 'TOUS';

export interface CriteresListe {
  readonly recherche: string;
  /** "TOUS" or one status option. */
  readonly filtreStatut: string;
  readonly triColonne?: string;
  readonly triSens: SensTri;
}

const COLLATION = new Intl.Collator('fr');

type CleTri = number | string;

function cleTriChamp(champ: FieldDefinition | undefined): (valeur: unknown) => CleTri {
  const type = champ?.type ?? 'texte';
  if ((champ && estMontantListe(champ)) || type === 'entier' || type === 'decimal') return nombreOuZero;
  if (type === 'date') return (v) => cleTriDate(v === undefined || v === null ? '' : String(v));
  return (v) => (v === undefined || v === null ? '' : String(v));
}

function comparer(a: CleTri, b: CleTri, date: boolean): number {
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  if (date) return a < b ? -1 : a > b ? 1 : 0;
  return COLLATION.compare(a as string, b as string);
}

/** Sorts by one column; ties keep their order in both directions. */
export function trierFiches<T extends ValeursFiche>(
  module: ModuleDefinition,
  fiches: readonly T[],
  colonne: string,
  sens: SensTri,
): T[] {
  const champ = trouverChamp(module, colonne);
  const cle = cleTriChamp(champ);
  const date = champ?.type === 'date';
  const signe = sens === 'asc' ? 1 : -1;
  return fiches
    .map((fiche, position) => ({ fiche, cle: cle(fiche[colonne]), position }))
    .sort((a, b) => signe * comparer(a.cle, b.cle, date) || a.position - b.position)
    .map((e) => e.fiche);
}

// The loaded records are replaced, never changed in place: their sorted order is kept per
// column and direction, and each keystroke only filters it (filtering keeps a stable order).
const trisEnCache = new WeakMap<object, Map<string, readonly ValeursFiche[]>>();

function trieesEnCache<T extends ValeursFiche>(
  module: ModuleDefinition,
  fiches: readonly T[],
  colonne: string,
  sens: SensTri,
): readonly T[] {
  let parCle = trisEnCache.get(fiches);
  if (!parCle) {
    parCle = new Map();
    trisEnCache.set(fiches, parCle);
  }
  const cle = `${module.id}\u0000${colonne}\u0000${sens}`;
  let triees = parCle.get(cle) as readonly T[] | undefined;
  if (!triees) {
    triees = trierFiches(module, fiches, colonne, sens);
    parCle.set(cle, triees);
  }
  return triees;
}

/** The records the list shows for these criteria. */
export function calculerListeAffichee<T extends ValeursFiche>(
  module: ModuleDefinition,
  fiches: readonly T[],
  criteres: CriteresListe,
): T[] {
  const recherche = normaliserRecherche(criteres.recherche);
  const statut = champStatut(module);
  const ordonnees = criteres.triColonne ? trieesEnCache(module, fiches, criteres.triColonne, criteres.triSens) : fiches;
  return ordonnees.filter((fiche) => {
    if (statut && criteres.filtreStatut !== TOUS_STATUTS && String(fiche[statut.cle]) !== criteres.filtreStatut) {
      return false;
    }
    return recherche === '' || texteRecherche(fiche).includes(recherche);
  });
}
