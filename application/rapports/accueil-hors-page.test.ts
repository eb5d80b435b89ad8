import { describe, expect, it } from 'vitest';
import { repondre, type DemandeNumerotee, type MessageTravailleur } from '../client-travailleur';
import { totauxAccueil } from './accueil';
import {
  calculateurTotauxAccueil,
  traiterTotauxAccueil,
  type DemandeTotauxAccueil,
  type TravailleurTotaux,
} from './accueil-hors-page';
import { exemplesDe, ficheDe, LE_14_DECEMBRE_2026 as JOUR } from './essai-rapports';

type Message = MessageTravailleur<Record<string, number>>;

/** A worker in this thread running the worker's own code on a copy of what it is sent. */
function travailleur(recues: DemandeTotauxAccueil[]): TravailleurTotaux {
  const messages: Array<(e: MessageEvent<Message>) => void> = [];
  return {
    postMessage(message: DemandeNumerotee<DemandeTotauxAccueil>) {
      const copie = structuredClone(message);
      recues.push(copie.demande);
      void repondre(traiterTotauxAccueil, copie, (m) =>
        setTimeout(() => messages.forEach((f) => f({ data: structuredClone(m) } as MessageEvent<Message>))),
      );
    },
    addEventListener(type: 'message' | 'error', ecouteur: (e: never) => void) {
      if (type === 'message') messages.push(ecouteur as (e: MessageEvent<Message>) => void);
    },
    terminate() {},
  } as TravailleurTotaux;
}

describe("the dashboard's figures off the page", () => {
  const tables = {
    interventions_plomberie: [
      ...exemplesDe('module1'),
      ficheDe('module1', { quantite: 2, prix_unitaire: 7000, montant_verse: 1000 }),
    ],
    clients_plomberie: exemplesDe('module4'),
    caisse_plomberie: exemplesDe('module5'),
  };

  it.each([
    { cas: 'through a worker', avecTravailleur: true },
    { cas: 'on the page without workers', avecTravailleur: false },
  ])('are those of the page, $cas', async ({ avecTravailleur }) => {
    const recues: DemandeTotauxAccueil[] = [];
    const calculer = calculateurTotauxAccueil(avecTravailleur ? () => travailleur(recues) : undefined);
    const attendus = totauxAccueil(tables, JOUR);
    expect(attendus.resteAEncaisser).toBeGreaterThan(0);
    expect(await calculer(tables, JOUR)).toEqual({ ok: true, valeur: attendus });
    // Only the table the figures read is copied to the worker.
    expect(recues.map((d) => Object.keys(d.tables))).toEqual(avecTravailleur ? [['interventions_plomberie']] : []);
  });
});
