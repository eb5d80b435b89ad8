// The navigation history: the places left, most recent last, at most 40.
import type { IdVue } from './vues';

export const TAILLE_HISTORIQUE = 40;

export interface Lieu {
  readonly ecran: IdVue;
  /** Only for the "module" view. */
  readonly moduleId?: string;
}

export function lieu(ecran: IdVue, moduleId: string): Lieu {
  return ecran === 'module' ? { ecran, moduleId } : { ecran };
}

export function memeLieu(a: Lieu, b: Lieu): boolean {
  return a.ecran === b.ecran && (a.ecran !== 'module' || a.moduleId === b.moduleId);
}

/** Leaving `quitte` for `destination`: nothing is kept when both are the same place. */
export function pousserHistorique(historique: readonly Lieu[], quitte: Lieu, destination: Lieu): readonly Lieu[] {
  if (memeLieu(quitte, destination)) return historique;
  return [...historique, quitte].slice(-TAILLE_HISTORIQUE);
}
