// The navigation history: the places left, most recent last, at most 40.

export const TAILLE_HISTORIQUE = 40;

export interface Lieu {
  readonly ecran: string;
  /** Only for the "module" view. */
  readonly moduleId?: string;
  /** What the view was opened with, so that going back reopens it the same. */
  readonly parametres?: unknown;
}

export const VUE_MODULE = 'module';

export function lieu(ecran: string, moduleId: string, parametres?: unknown): Lieu {
  if (ecran === VUE_MODULE) return { ecran, moduleId };
  return parametres === undefined ? { ecran } : { ecran, parametres };
}

export function memeLieu(a: Lieu, b: Lieu): boolean {
  return a.ecran === b.ecran && (a.ecran !== VUE_MODULE || a.moduleId === b.moduleId) && a.parametres === b.parametres;
}

/** Leaving `quitte` for `destination`: nothing is kept when both are the same place. */
export function pousserHistorique(historique: readonly Lieu[], quitte: Lieu, destination: Lieu): readonly Lieu[] {
  if (memeLieu(quitte, destination)) return historique;
  return [...historique, quitte].slice(-TAILLE_HISTORIQUE);
}
