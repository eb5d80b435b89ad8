import { describe, expect, it, vi } from 'vitest';
import { chargerTables, tableContacts, tablesLues } from './donnees';
import { RAPPORTS } from './definitions';

vi.mock('../engine/stockage', () => ({
  obtenirBase: () => Promise.reject(new Error('base fermée')),
}));

describe('the records the reports read', () => {
  it('come from the three source tables; the contacts only for a reminder', () => {
    expect(tablesLues()).toEqual(['caisse_plomberie', 'interventions_plomberie', 'stocks_plomberie']);
    const reste = RAPPORTS.find((r) => r.relance);
    expect(reste && tableContacts(reste)).toEqual(['clients_plomberie']);
  });

  it("are the snapshot's tables on a secondary device, an absent one empty", async () => {
    const externes = { caisse_plomberie: [{ id: 'c1' }] };
    expect(await chargerTables(externes, ['caisse_plomberie', 'stocks_plomberie'])).toEqual({
      ok: true,
      valeur: { caisse_plomberie: [{ id: 'c1' }], stocks_plomberie: [] },
    });
  });

  it('fail with one sentence when the store cannot be read', async () => {
    expect(await chargerTables(undefined)).toEqual({
      ok: false,
      message: 'Les fiches ne peuvent pas être lues pour les rapports.',
    });
  });
});
