// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LOT_LECTURE, enregistrerFiche, lireJournal, listerFiches, type BaseKorvex } from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { PARAMETRES_DEFAUT } from '../documents/parametres-organisation';
import type { Resultat } from '../resultat';
import { chiffrerSauvegarde, serialiserEnveloppe } from './sauvegarde';
import { SectionSauvegarde } from './SectionSauvegarde';

let base: BaseKorvex;
beforeEach(async () => {
  base = await ouvrirBaseEssai();
  await enregistrerFiche(base, 'clients_plomberie', { id: 'k1', nom_complet: 'Aïcha' }, 'u');
});
afterEach(cleanup);

const PHRASE = 'phrase-longue';

function monter() {
  const fichiers: string[] = [];
  const enregistrer = vi.fn(async (nom: string, _t: string, contenu: string): Promise<Resultat<string>> => {
    fichiers.push(Buffer.from(contenu, 'base64').toString('utf8'));
    return { ok: true, valeur: `C:/Docs/${nom}`, message: `Fichier enregistré dans : C:/Docs/${nom}` };
  });
  const surMessage = vi.fn();
  const surRestauration = vi.fn();
  const parametres = { ...PARAMETRES_DEFAUT, niveaux: [], nomOrganisme: 'Fleuve Plomberie' };
  render(
    <SectionSauvegarde
      base={base}
      parametres={parametres}
      utilisateur="chef"
      surMessage={surMessage}
      surRestauration={surRestauration}
      enregistrer={enregistrer}
    />,
  );
  return { fichiers, enregistrer, surMessage, surRestauration };
}

const phrase = (valeur: string) =>
  fireEvent.change(screen.getByTestId('input-phrase-sauvegarde'), { target: { value: valeur } });
const confirmation = (valeur: string) =>
  fireEvent.change(screen.getByTestId('champ-phrase-confirmation'), { target: { value: valeur } });
const valider = () => fireEvent.click(screen.getByTestId('confirmer-sauvegarde'));

function choisirFichier(texte: string) {
  const entree = document.querySelector<HTMLInputElement>('input[type=file]');
  if (!entree) throw new Error('pas de sélecteur');
  expect(entree.accept).toBe('application/json,.json');
  fireEvent.change(entree, { target: { files: [new File([texte], 'spx.korvex.json', { type: 'application/json' })] } });
}

describe('backup section', () => {
  it('exports after a phrase of 6 characters, then restores the file through the picker', async () => {
    const { fichiers, enregistrer, surMessage, surRestauration } = monter();
    fireEvent.click(screen.getByTestId('btn-exporter-sauvegarde'));
    const dialogue = screen.getByTestId('modal-sauvegarde');
    expect(dialogue.getAttribute('aria-label')).toBe('Sauvegarde chiffrée AES-256-GCM');
    expect(screen.getByRole('heading').textContent).toBe('Exporter une sauvegarde chiffrée');
    const champ = screen.getByTestId('input-phrase-sauvegarde') as HTMLInputElement;
    expect([champ.id, champ.type, champ.placeholder]).toEqual(['phrase-sec', 'password', '6 caractères minimum']);

    phrase('abcde');
    valider();
    expect((await screen.findByRole('alert')).textContent).toBe(
      'La phrase secrète doit contenir au moins 6 caractères.',
    );
    phrase('abcdef');
    expect(screen.queryByRole('alert')).toBeNull();

    // Typed twice when encrypting: a typo would make a backup that nobody can open.
    const double = screen.getByLabelText('Confirmer la phrase secrète *') as HTMLInputElement;
    expect([double.id, double.dataset.testid, double.type]).toEqual([
      'phrase-sec-confirmation',
      'champ-phrase-confirmation',
      'password',
    ]);
    phrase(PHRASE);
    confirmation(`${PHRASE}!`);
    valider();
    expect((await screen.findByRole('alert')).textContent).toBe(
      'La confirmation de la phrase secrète ne correspond pas : saisissez deux fois la même phrase.',
    );
    expect(enregistrer).not.toHaveBeenCalled();
    confirmation(PHRASE);
    expect(screen.queryByRole('alert')).toBeNull();
    valider();
    expect(screen.getByTestId('confirmer-sauvegarde').textContent).toBe('Chiffrement en cours…');
    await waitFor(() => expect(screen.queryByTestId('modal-sauvegarde')).toBeNull(), { timeout: 10_000 });
    expect(enregistrer).toHaveBeenCalledTimes(1);
    expect(surMessage).toHaveBeenLastCalledWith(
      expect.stringMatching(
        /^Sauvegarde chiffrée AES-256-GCM créée\. Fichier enregistré dans : C:\/Docs\/spx-sauvegarde-\d+\.korvex\.json$/,
      ),
    );

    await base.table('clients_plomberie').clear();
    choisirFichier(fichiers[0]);
    expect((await screen.findByRole('heading')).textContent).toBe('Restaurer une sauvegarde chiffrée');
    // Restoring asks the phrase once: the file itself tells whether it was right.
    expect(screen.queryByTestId('champ-phrase-confirmation')).toBeNull();
    phrase('mauvaise-phrase');
    valider();
    expect((await screen.findByRole('alert', {}, { timeout: 10_000 })).textContent).toBe(
      'Phrase secrète incorrecte ou fichier de sauvegarde invalide.',
    );
    expect(await listerFiches(base, 'clients_plomberie')).toEqual([]);
    phrase(PHRASE);
    valider();
    const remplacer = await screen.findByRole('button', { name: 'Remplacer toutes les données' }, { timeout: 10_000 });
    expect(screen.queryByTestId('modal-sauvegarde')).toBeNull();
    fireEvent.click(remplacer);
    await waitFor(() => expect(screen.queryByTestId('dialogue-confirmer-restauration')).toBeNull());
    expect(surMessage).toHaveBeenLastCalledWith('Sauvegarde restaurée : 5 module(s), 1 fiche(s).');
    expect(surRestauration).toHaveBeenCalledWith(
      expect.objectContaining({
        tablesRestaurees: 5,
        lignesRestaurees: 1,
        parametres: expect.objectContaining({ nomOrganisme: 'Fleuve Plomberie' }),
      }),
    );
    expect((await listerFiches(base, 'clients_plomberie')).map((f) => f.id)).toEqual(['k1']);
    expect((await lireJournal(base)).at(-1)).toMatchObject({ utilisateur: 'chef', action: 'RESTAURATION_SAUVEGARDE' });
  }, 30_000);

  it('before replacing, shows what the file holds beside what will be lost; "Annuler" writes nothing', async () => {
    const { surMessage, surRestauration } = monter();
    await enregistrerFiche(base, 'interventions_plomberie', { id: 'c1', nom_client: 'Famille Mabiala' }, 'u');
    await enregistrerFiche(base, 'interventions_plomberie', { id: 'c2', nom_client: 'Hôtel Olympic' }, 'u');
    // Noon UTC: the same calendar day in every time zone the shops use.
    const contenu = {
      application: 'com.korvex.siphonix',
      exporte_le: '2026-03-14T12:00:00.000Z',
      structure: { nomOrganisme: 'Plomberie du Fleuve' },
      clients_plomberie: [
        { id: 'k7', nom_complet: 'Mme Bouesso' },
        { id: 'k8', nom_complet: 'M. Loko' },
        { id: 'k9', nom_complet: 'Grossiste Plateau' },
      ],
      caisse_plomberie: [],
    };
    const enveloppe = await chiffrerSauvegarde(contenu, PHRASE, 1_000);
    if (!enveloppe.ok) throw new Error(enveloppe.message);
    const fichier = serialiserEnveloppe(enveloppe.valeur);
    const journalAvant = (await lireJournal(base)).length;

    const demander = async () => {
      choisirFichier(fichier);
      await screen.findByTestId('modal-sauvegarde');
      phrase(PHRASE);
      valider();
      return screen.findByTestId('dialogue-confirmer-restauration');
    };
    const dialogue = await demander();
    expect(dialogue.getAttribute('role')).toBe('dialog');
    expect(within(dialogue).getByRole('heading').textContent).toBe('Confirmer la restauration');
    expect(dialogue.textContent).toContain('Sauvegarde du 14/03/2026');
    expect(dialogue.textContent).toContain("Les paramètres de l'organisation seront aussi remplacés.");
    expect(
      within(dialogue)
        .getAllByRole('row')
        .map((ligne) => [...ligne.querySelectorAll('th, td')].map((c) => c.textContent)),
    ).toEqual([
      ['Module', 'Dans la sauvegarde', "Aujourd'hui (sera perdu)"],
      ['Chantiers & Factures', 'Non inclus', '2 (conservé)'],
      ['Barèmes & Tarifs', 'Non inclus', '0 (conservé)'],
      ['Stocks & Raccords', 'Non inclus', '0 (conservé)'],
      ['Clients & Équipe', '3', '1'],
      ['Caisse & Résultat', '0', '0'],
    ]);
    // Decrypted, counted, and nothing written yet.
    expect((await listerFiches(base, 'clients_plomberie')).map((f) => f.id)).toEqual(['k1']);

    fireEvent.click(within(dialogue).getByRole('button', { name: 'Annuler' }));
    expect(screen.queryByTestId('dialogue-confirmer-restauration')).toBeNull();
    expect((await listerFiches(base, 'clients_plomberie')).map((f) => f.id)).toEqual(['k1']);
    expect((await lireJournal(base)).length).toBe(journalAvant);
    expect(surMessage).not.toHaveBeenCalled();
    expect(surRestauration).not.toHaveBeenCalled();

    const deuxieme = await demander();
    const remplacer = within(deuxieme).getByRole('button', { name: 'Remplacer toutes les données' });
    expect(remplacer.className).toContain('danger');
    fireEvent.click(remplacer);
    await waitFor(() => expect(surMessage).toHaveBeenLastCalledWith('Sauvegarde restaurée : 2 module(s), 3 fiche(s).'));
    expect(screen.queryByTestId('dialogue-confirmer-restauration')).toBeNull();
    expect((await listerFiches(base, 'clients_plomberie')).map((f) => f.id).sort()).toEqual(['k7', 'k8', 'k9']);
    expect((await listerFiches(base, 'interventions_plomberie')).map((f) => f.id).sort()).toEqual(['c1', 'c2']);
  });

  it('shows the percent of records read while exporting and written while restoring, values in between', async () => {
    const lignes = Array.from({ length: 2 * LOT_LECTURE + 600 }, (_, i) => ({
      id: `k${String(i).padStart(5, '0')}`,
      nom_complet: `Client ${i}`,
    }));
    await base.table('clients_plomberie').bulkPut(lignes);
    const { fichiers, surMessage } = monter();
    // Every value the bar takes ("percent|text beside it"; values replaced before the observer
    // ran come from the records, without their text).
    const vues: string[] = [];
    const noter = (vue: string) => {
      if (vues.at(-1) !== vue) vues.push(vue);
    };
    const observateur = new MutationObserver((changements) => {
      for (const c of changements)
        if (c.attributeName === 'aria-valuenow' && c.oldValue !== null) noter(`${c.oldValue}|`);
      const barre = screen.queryByRole('progressbar');
      if (barre) noter(`${barre.getAttribute('aria-valuenow')}|${barre.nextElementSibling?.textContent}`);
    });
    observateur.observe(document.body, { subtree: true, childList: true, attributes: true, attributeOldValue: true });
    const intermediaires = () =>
      vues.filter((v) => {
        const n = Number(v.split('|')[0]);
        return n > 0 && n < 100;
      });
    const textesJustes = (texte: string) =>
      vues.every((v) => {
        const [valeur, dessine] = v.split('|');
        return dessine === '' || dessine === `${texte} : ${valeur} %`;
      });

    fireEvent.click(screen.getByTestId('btn-exporter-sauvegarde'));
    phrase(PHRASE);
    confirmation(PHRASE);
    valider();
    await waitFor(() => expect(screen.queryByTestId('modal-sauvegarde')).toBeNull(), { timeout: 10_000 });
    expect(intermediaires().length).toBeGreaterThanOrEqual(1);
    expect(vues.at(-1)).toBe('100|Lecture des fiches : 100 %');
    expect(textesJustes('Lecture des fiches')).toBe(true);

    vues.length = 0;
    await base.table('clients_plomberie').clear();
    choisirFichier(fichiers[0]);
    await screen.findByTestId('modal-sauvegarde');
    phrase(PHRASE);
    valider();
    const dialogue = await screen.findByTestId('dialogue-confirmer-restauration', {}, { timeout: 10_000 });
    expect(screen.queryByRole('progressbar')).toBeNull();
    fireEvent.click(within(dialogue).getByRole('button', { name: 'Remplacer toutes les données' }));
    await waitFor(() => expect(screen.queryByTestId('dialogue-confirmer-restauration')).toBeNull(), {
      timeout: 10_000,
    });
    observateur.disconnect();
    expect(intermediaires().length).toBeGreaterThanOrEqual(1);
    expect(textesJustes('Écriture des fiches')).toBe(true);
    // The fixture's rows beside the client every test starts with.
    expect(surMessage).toHaveBeenLastCalledWith(`Sauvegarde restaurée : 5 module(s), ${lignes.length + 1} fiche(s).`);
    expect((await base.table('clients_plomberie').toArray()).filter((f: { id: string }) => f.id !== 'k1')).toEqual(
      lignes,
    );
  }, 30_000);

  it('"Annuler" closes the dialog and nothing happens', async () => {
    const { enregistrer, surMessage } = monter();
    fireEvent.click(screen.getByTestId('btn-exporter-sauvegarde'));
    phrase(PHRASE);
    fireEvent.click(screen.getByText('Annuler'));
    expect(screen.queryByTestId('modal-sauvegarde')).toBeNull();
    expect(enregistrer).not.toHaveBeenCalled();
    expect(surMessage).not.toHaveBeenCalled();
  });
});
