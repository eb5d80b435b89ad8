// Fixtures of the reports' tests: a module's example records as the store holds them, a fixed day.
import { trouverModuleParId } from '../engine/definitions/modules';
import type { ValeursFiche } from '../engine/definitions/types';

/** 14/12/2026: the examples are dated in November 2026. */
export const LE_14_DECEMBRE_2026 = new Date(2026, 11, 14, 10, 0, 0);

export function exemplesDe(moduleId: string): ValeursFiche[] {
  return (trouverModuleParId(moduleId)?.exemples ?? []).map((e, i) => ({
    ...e,
    id: `ex-${moduleId}-${i + 1}`,
    est_exemple: true,
    est_formation: false,
  }));
}

/** A record of the module: the first example with other values. */
export function ficheDe(moduleId: string, valeurs: Record<string, unknown>): ValeursFiche {
  return { ...exemplesDe(moduleId)[0], est_exemple: false, ...valeurs };
}
