// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { enregistrerFiche, listerFiches, supprimerFiches, type BaseKorvex } from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { PARAMETRES_DEFAUT } from '../documents/parametres-organisation';
import { hoteEssai, type HoteEssai } from './essai-hote-sauvegardes';
import { SectionSauvegarde } from './SectionSauvegarde';
import { lireEtatSauvegardeAuto } from './sauvegarde-auto';

const PHRASE = 'baobab-de-kinkala';
let base: BaseKorvex;
let hote: HoteEssai;

beforeEach(async () => {
  base = await ouvrirBaseEssai();
  hote = hoteEssai();
  localStorage.clear();
  await enregistrerFiche(base, 'clients_plomberie', { id: 'k1', nom_complet: 'Aïcha' }, 'u');
});
afterEach(cleanup);

function monter() {
  const surMessage = vi.fn();
  const surRestauration = vi.fn();
  render(
    <SectionSauvegarde
      base={base}
      parametres={{ ...PARAMETRES_DEFAUT, niveaux: [], nomOrganisme: 'Fleuve Plomberie' }}
      utilisateur="chef"
      surMessage={surMessage}
      surRestauration={surRestauration}
      hote={hote}
    />,
  );
  return { surMessage, surRestauration };
}

const saisir = (testId: string, valeur: string) =>
  fireEvent.change(screen.getByTestId(testId), { target: { value: valeur } });

describe('la sauvegarde automatique dans les paramètres', () => {
  it('absente sans hôte : seuls l’export et la restauration manuels restent', () => {
    render(
      <SectionSauvegarde
        base={base}
        parametres={PARAMETRES_DEFAUT}
        utilisateur="chef"
        surMessage={() => undefined}
        surRestauration={() => undefined}
      />,
    );
    expect(screen.getByTestId('btn-exporter-sauvegarde')).toBeTruthy();
    expect(screen.queryByTestId('bloc-sauvegarde-auto')).toBeNull();
  });

  it('s’active avec la phrase saisie deux fois, liste la sauvegarde et la restaure avec la confirmation', async () => {
    const { surMessage, surRestauration } = monter();
    const caseAuto = (await screen.findByTestId('case-sauvegarde-auto')) as HTMLInputElement;
    expect(caseAuto.checked).toBe(false);
    expect(screen.getByText('Aucune sauvegarde automatique pour l’instant.')).toBeTruthy();
    fireEvent.click(caseAuto);

    saisir('phrase-sauvegarde-auto', PHRASE);
    saisir('confirmation-sauvegarde-auto', `${PHRASE}x`);
    fireEvent.click(screen.getByTestId('btn-activer-sauvegarde-auto'));
    expect((await screen.findByRole('alert')).textContent).toMatch(/ne correspond pas/);
    expect(hote.cle).toBeNull();

    saisir('confirmation-sauvegarde-auto', PHRASE);
    fireEvent.click(screen.getByTestId('btn-activer-sauvegarde-auto'));
    await waitFor(() => expect(surMessage).toHaveBeenCalledWith('Sauvegarde automatique activée.'), {
      timeout: 20_000,
    });
    expect(hote.cle).not.toContain(PHRASE);
    expect((screen.getByTestId('case-sauvegarde-auto') as HTMLInputElement).checked).toBe(true);

    // The list: date, size and records of the backup written at once.
    const liste = await screen.findByTestId('liste-sauvegardes-auto');
    const ligne = within(liste).getAllByRole('row')[1];
    const derniere = lireEtatSauvegardeAuto().derniere;
    expect(derniere?.fiches).toBe(1);
    expect(
      within(ligne)
        .getAllByRole('cell')
        .map((c) => c.textContent),
    ).toEqual([expect.stringMatching(/^\d+ Ko$/), '1', 'Restaurer']);

    // A record deleted since: the restore from the list brings it back, through phrase and confirmation.
    await supprimerFiches(base, 'clients_plomberie', ['k1'], 'u');
    fireEvent.click(within(ligne).getByRole('button', { name: /^Restaurer la sauvegarde du / }));
    await screen.findByTestId('modal-sauvegarde');
    expect(screen.getByRole('heading', { level: 2 }).textContent).toBe('Restaurer une sauvegarde chiffrée');
    saisir('input-phrase-sauvegarde', PHRASE);
    fireEvent.click(screen.getByTestId('confirmer-sauvegarde'));
    const confirmer = await screen.findByTestId('dialogue-confirmer-restauration', {}, { timeout: 20_000 });
    fireEvent.click(within(confirmer).getByRole('button', { name: 'Remplacer toutes les données' }));
    await waitFor(() => expect(surRestauration).toHaveBeenCalled());
    expect(await listerFiches(base, 'clients_plomberie')).toMatchObject([{ id: 'k1', nom_complet: 'Aïcha' }]);
  }, 60_000);

  it('se désactive : la clé est oubliée par l’hôte', async () => {
    hote.cle = '{"cle":"x"}';
    const { surMessage } = monter();
    const caseAuto = (await screen.findByTestId('case-sauvegarde-auto')) as HTMLInputElement;
    await waitFor(() => expect(caseAuto.checked).toBe(true));
    fireEvent.click(caseAuto);
    await waitFor(() => expect(hote.cle).toBeNull());
    expect(surMessage).toHaveBeenCalledWith(
      'Sauvegarde automatique désactivée : les sauvegardes déjà écrites restent dans le dossier.',
    );
  });
});
