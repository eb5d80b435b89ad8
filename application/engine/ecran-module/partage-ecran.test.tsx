// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { droits } from '../../access/roles';
import { MODULES } from '../definitions';
import type { Fiche } from '../definitions/types';
import { fiche } from '../liste/essai-fiches';
import { listerFiches, obtenirBase } from '../stockage';
import { EcranModule } from './EcranModule';
import { compte, proprietesEssai, viderMagasin } from './essai-ecran';
import type { Mutation, ReponseMutation } from '../../mutation';

const MODULE4 = MODULES[3];
const clients = (...noms: string[]) =>
  noms.map((nom) =>
    fiche(MODULE4, { nom_complet: nom, telephone: '+242 06 000 00 00', quartier_adresse: 'Poto-Poto' }, { id: nom }),
  );

/** A secondary device's screen: the snapshot's tables, the sender answering from a list. */
function ouvrirSecondaire(tables: Record<string, readonly Fiche[]>, reponses: ReponseMutation[]) {
  const envoyer = vi.fn(
    async (_m: Mutation): Promise<ReponseMutation> => reponses.shift() ?? { ok: true, valeur: undefined },
  );
  const donnees = vi.fn();
  const element = (t: Record<string, readonly Fiche[]>) => (
    <EcranModule
      {...proprietesEssai('module4', droits('gestionnaire'))}
      utilisateur="collaborateur"
      tablesExternes={t}
      envoyerMutation={envoyer}
      surDonneesChangees={donnees}
    />
  );
  const rendu = render(element(tables));
  return { envoyer, donnees, changerTables: (t: Record<string, readonly Fiche[]>) => rendu.rerender(element(t)) };
}

const message = () => screen.getByTestId('message-info-module').textContent;
const champ = (cle: string) =>
  screen.getByTestId(`champ-${cle}`).querySelector<HTMLElement>('input, select, textarea')!;

beforeEach(viderMagasin);
afterEach(cleanup);

describe('module screen on a secondary device', () => {
  it('shows the snapshot tables without training records and follows them when they change', async () => {
    const [mme, formation] = clients('Mme Bouesso', 'Stagiaire');
    const { changerTables } = ouvrirSecondaire({ clients_plomberie: [mme, { ...formation, est_formation: true }] }, []);
    await compte('1 élément');
    expect(screen.getByText('Mme Bouesso')).toBeTruthy();
    expect(screen.queryByText('Stagiaire')).toBeNull();

    changerTables({ clients_plomberie: [mme, ...clients('M. Loko')] });
    await compte('2 éléments');
    expect(screen.getByText('M. Loko')).toBeTruthy();
    // Nothing was read from or written to this device's own store.
    expect(await listerFiches(await obtenirBase(), 'clients_plomberie')).toEqual([]);
  });

  it.each<[string, ReponseMutation, string, boolean]>([
    [
      'queued offline',
      { ok: true, valeur: undefined, horsLigne: true },
      'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.',
      false,
    ],
    [
      'in conflict',
      { ok: false, conflit: true, message: '' },
      'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
      false,
    ],
    ['refused', { ok: false, message: '' }, "Enregistrement refusé par l'appareil maître.", true],
  ])('sends a new record as a Mutation and shows the answer when %s', async (_cas, reponse, attendu, formOuvert) => {
    const { envoyer, donnees } = ouvrirSecondaire({ clients_plomberie: [] }, [reponse]);
    await waitFor(() => screen.getByTestId('ajouter-module4'));
    await userEvent.click(screen.getByTestId('ajouter-module4'));
    await userEvent.type(champ('nom_complet'), 'Mme Bouesso');
    await userEvent.type(champ('telephone'), '+242 06 555 12 12');
    await userEvent.type(champ('quartier_adresse'), 'Moungali');
    await userEvent.click(screen.getByTestId('bouton-enregistrer'));
    await waitFor(() => expect(message()).toContain(attendu));
    expect(envoyer).toHaveBeenCalledTimes(1);
    const mutation = envoyer.mock.calls[0][0];
    expect(mutation).toMatchObject({
      type: 'upsert',
      table: 'clients_plomberie',
      record: { nom_complet: 'Mme Bouesso', version_enregistrement: 1, est_formation: false, est_exemple: false },
    });
    expect(mutation).not.toHaveProperty('base_version');
    expect(screen.queryByTestId('bouton-enregistrer') !== null).toBe(formOuvert);
    expect(donnees).toHaveBeenCalledTimes(reponse.ok ? 1 : 0);
  });

  it('deleting several records tells how many went and what was refused', async () => {
    const { envoyer, donnees } = ouvrirSecondaire({ clients_plomberie: clients('A', 'B', 'C') }, [
      { ok: true, valeur: undefined },
      { ok: false, message: 'Action refusée pour votre rôle.' },
    ]);
    await compte('3 éléments');
    await userEvent.click(screen.getByRole('checkbox', { name: 'Tout sélectionner' }));
    await userEvent.click(screen.getByRole('button', { name: 'Supprimer (3)' }));
    await userEvent.click(screen.getByTestId('confirmer-suppression'));
    await waitFor(() =>
      expect(message()).toContain(
        '1 élément(s) supprimé(s) définitivement. 2 élément(s) non supprimé(s) : Action refusée pour votre rôle.',
      ),
    );
    expect(envoyer).toHaveBeenCalledTimes(2);
    expect(donnees).toHaveBeenCalledTimes(1);
    // The record that went leaves the selection; the two kept stay selected.
    expect(screen.getByRole('button', { name: 'Supprimer (2)' })).toBeTruthy();
  });
});
