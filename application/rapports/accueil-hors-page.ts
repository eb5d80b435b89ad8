// The dashboard's report figures on a secondary device, computed by a worker: a new snapshot
// brings thousands of records at once, and the page keeps answering meanwhile. Without
// workers the page computes them itself, with the same figures.
import { creerClientTravailleur, type Travailleur } from '../client-travailleur';
import type { Resultat } from '../resultat';
import { TABLES_ACCUEIL, totauxAccueil } from './accueil';
import type { Tables } from './donnees';

export interface DemandeTotauxAccueil {
  readonly tables: Tables;
  /** The instant the figures are computed for, in milliseconds since the epoch. */
  readonly instant: number;
}

export type TotauxAccueil = Record<string, number>;

export function traiterTotauxAccueil(demande: DemandeTotauxAccueil): TotauxAccueil {
  return totauxAccueil(demande.tables, new Date(demande.instant));
}

export type TravailleurTotaux = Travailleur<DemandeTotauxAccueil, TotauxAccueil>;

const travailleurDeLaPage = (): TravailleurTotaux =>
  new Worker(new URL('./accueil.worker.ts', import.meta.url), { type: 'module' });

/** The figures through a worker made on the first request, or on the page. */
export function calculateurTotauxAccueil(
  creer: (() => TravailleurTotaux) | undefined = typeof Worker === 'function' ? travailleurDeLaPage : undefined,
): (tables: Tables, maintenant?: Date) => Promise<Resultat<TotauxAccueil>> {
  const client = creerClientTravailleur<DemandeTotauxAccueil, TotauxAccueil>({
    creer,
    surPlace: traiterTotauxAccueil,
  });
  // Only the tables the figures read are copied to the worker.
  return (tables, maintenant = new Date()) =>
    client({
      tables: Object.fromEntries(TABLES_ACCUEIL.map((t) => [t, tables[t] ?? []])),
      instant: maintenant.getTime(),
    });
}
