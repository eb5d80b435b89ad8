// Training records live in the modules' own tables, flagged `est_formation`. Everything that
// counts, sums, lists or shares real data goes through these filters, so they never leak.
import { MODULES } from '../engine/definitions';
import type { Fiche, ModuleDefinition } from '../engine/definitions';
import { listerFiches, type BaseKorvex } from '../engine/stockage';

/** Only an explicit true marks a training record: a missing or mistyped flag means real data. */
export function estFicheFormation(fiche: { readonly est_formation?: unknown }): boolean {
  return fiche.est_formation === true;
}

/** The records a screen in this mode may show: training records in training mode, the rest otherwise. */
export function fichesDuMode<T extends { readonly est_formation?: unknown }>(
  fiches: readonly T[],
  modeFormation: boolean,
): T[] {
  return fiches.filter((f) => estFicheFormation(f) === modeFormation);
}

/** Real records: for counts, indicators outside training, snapshots and sync packages. */
export function fichesReelles<T extends { readonly est_formation?: unknown }>(fiches: readonly T[]): T[] {
  return fichesDuMode(fiches, false);
}

async function compterParModule(
  base: BaseKorvex,
  modules: readonly ModuleDefinition[],
  formation: boolean,
): Promise<Record<string, number>> {
  const comptes = await Promise.all(
    modules.map(async (m) => fichesDuMode(await listerFiches(base, m.table), formation).length),
  );
  return Object.fromEntries(modules.map((m, i) => [m.id, comptes[i]]));
}

/** Training records per module id: the training screen's "Fiches d'entraînement créées". */
export function compterFichesFormation(
  base: BaseKorvex,
  modules: readonly ModuleDefinition[] = MODULES,
): Promise<Record<string, number>> {
  return compterParModule(base, modules, true);
}

/** Real records per module id: what the dashboard counts. */
export function compterFichesReelles(
  base: BaseKorvex,
  modules: readonly ModuleDefinition[] = MODULES,
): Promise<Record<string, number>> {
  return compterParModule(base, modules, false);
}

/** Each module table without its training records, as a snapshot or a package carries them. */
export async function tablesSansFormation(
  base: BaseKorvex,
  modules: readonly ModuleDefinition[] = MODULES,
): Promise<Record<string, Fiche[]>> {
  const tables = await Promise.all(modules.map(async (m) => fichesReelles(await listerFiches(base, m.table))));
  return Object.fromEntries(modules.map((m, i) => [m.table, tables[i]]));
}
