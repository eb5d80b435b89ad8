// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MODULES } from '../engine/definitions';
import { enregistrerFiche, type BaseKorvex } from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { succes, type Resultat } from '../resultat';
import { depotFormationLocal } from './depot-formation';
import type { TelechargerTitre } from './DialogueTitre';
import { BanniereModeFormation, EcranFormation } from './EcranFormation';
import { questionsModule, type DemandeTitre } from './parcours';

const MODULE1 = MODULES[0];
const JOUR = new Date(2027, 2, 12, 10, 0, 0, 0);
let base: BaseKorvex;

beforeEach(async () => {
  base = await ouvrirBaseEssai();
});
afterEach(cleanup);

function ouvrir(telechargerTitre: TelechargerTitre = vi.fn(async () => succes(undefined))) {
  const surEntrainement = vi.fn();
  render(
    <EcranFormation
      apprenant="Awa Nkounkou"
      depot={depotFormationLocal(async () => base)}
      horloge={() => JOUR}
      surEntrainement={surEntrainement}
      telechargerTitre={telechargerTitre}
    />,
  );
  return { surEntrainement, telechargerTitre };
}

const carte = (id = 'module1') => screen.getByTestId(`formation-${id}`);

/** Answers the open evaluation: the first `bonnes` questions right, then wrong, `total` in all. */
function repondre(bonnes: number, total = 5) {
  const quiz = screen.getByTestId('quiz-formation');
  const questions = questionsModule(MODULE1);
  questions.slice(0, total).forEach((q, i) => {
    const groupe = within(quiz).getByRole('group', { name: `Question ${i + 1}/5 — ${q.question}` });
    const choix = i < bonnes ? q.correcte : (q.correcte + 1) % q.options.length;
    fireEvent.click(within(groupe).getByLabelText(q.options[choix]));
  });
}

async function evaluer(bonnes: number, total = 5) {
  fireEvent.click(screen.getByTestId('evaluer-module1'));
  expect(screen.getByRole('heading', { name: `Évaluation vérifiée — ${MODULE1.nom} (notée sur 20)` })).toBeTruthy();
  repondre(bonnes, total);
  fireEvent.click(screen.getByTestId('soumettre-quiz-formation'));
}

const message = () => screen.getByTestId('message-formation').querySelector('p')?.textContent;

describe('the training screen', () => {
  it('passes with four right answers (16/20) and keeps the best mark after a 12/20', async () => {
    ouvrir();
    await waitFor(() => expect(carte().textContent).toContain('Note : À évaluer'));
    expect(screen.getByText(/^Apprenant : /).textContent).toBe(
      'Apprenant : Awa Nkounkou · Progression : 0 module(s) réussi(s) sur 5 (seuil de réussite : 14/20).',
    );
    expect(within(carte()).getByText('À commencer')).toBeTruthy();

    await evaluer(4);
    await waitFor(() => expect(screen.queryByTestId('quiz-formation')).toBeNull());
    expect(message()).toBe(
      `Évaluation réussie pour « ${MODULE1.nom} » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !`,
    );
    expect(carte().textContent).toContain('Note : 16/20');
    expect(within(carte()).getByText('Réussi').className).toContain('vert');
    expect(screen.getByTestId('certificat-module1')).toBeTruthy();
    expect(screen.getByText(/^Apprenant : /).textContent).toContain('Progression : 1 module(s) réussi(s) sur 5');

    await evaluer(3);
    await waitFor(() =>
      expect(message()).toBe(
        'Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.',
      ),
    );
    expect(carte().textContent).toContain('Note : 16/20');
    expect(await base.formation.get('Awa Nkounkou::module1')).toMatchObject({ note: 16, etat: 'reussi' });
  });

  it('fails with three right answers (12/20) and offers no certificate', async () => {
    ouvrir();
    await waitFor(() => expect(carte().textContent).toContain('À évaluer'));
    await evaluer(3);
    await waitFor(() => expect(carte().textContent).toContain('Note : 12/20'));
    expect(within(carte()).getByText('À reprendre').className).toContain('orange');
    expect(screen.queryByTestId('certificat-module1')).toBeNull();
    expect(await base.formation.get('Awa Nkounkou::module1')).toMatchObject({ note: 12, etat: 'en_cours' });
  });

  it('refuses four answers, keeps the form open and stores nothing; "Annuler" forgets the answers', async () => {
    ouvrir();
    await waitFor(() => expect(carte().textContent).toContain('À évaluer'));
    await evaluer(4, 4);
    expect(message()).toBe("Répondez à l'ensemble des 5 questions avant de valider votre évaluation.");
    expect(screen.getByTestId('quiz-formation')).toBeTruthy();
    expect(await base.formation.count()).toBe(0);

    fireEvent.click(screen.getByRole('button', { name: 'Annuler' }));
    expect(screen.queryByTestId('quiz-formation')).toBeNull();
    fireEvent.click(screen.getByTestId('evaluer-module1'));
    const coches = screen.getAllByRole<HTMLInputElement>('radio').filter((r) => r.checked);
    expect(coches).toEqual([]);
  });

  it('counts training records, starts training and opens the certificate with its PDF', async () => {
    await enregistrerFiche(base, MODULE1.table, { numero_chantier: 'FORM-1' }, 'awa', true);
    await enregistrerFiche(base, MODULE1.table, { numero_chantier: 'REEL-1' }, 'awa');
    const telecharger = vi
      .fn(async (_d: DemandeTitre): Promise<Resultat<unknown>> => succes(undefined))
      .mockResolvedValueOnce(succes('C:/Documents/x.pdf', 'Fichier « x.pdf » enregistré.'));
    const { surEntrainement } = ouvrir(telecharger);
    await waitFor(() =>
      expect(carte().textContent).toContain(
        `Exercice guidé sur « ${MODULE1.objetCentral} » · Fiches d'entraînement créées : 1 · Note : À évaluer`,
      ),
    );
    fireEvent.click(within(carte()).getByText("S'entraîner en mode formation"));
    expect(surEntrainement).toHaveBeenCalledWith('module1');

    await evaluer(5);
    fireEvent.click(await screen.findByTestId('certificat-module1'));
    const dialogue = screen.getByRole('dialog', { name: 'Titre officiel KORVEX' });
    expect(within(dialogue).getByRole('heading', { name: 'Certificat de réussite KORVEX' })).toBeTruthy();
    expect(dialogue.textContent).toContain(
      `KORVEX certifie que Awa Nkounkou a réussi le module « ${MODULE1.nom} » de KORVEX Siphonix avec la note vérifiée de 20/20.`,
    );
    fireEvent.click(within(dialogue).getByTestId('telecharger-titre-pdf'));
    await waitFor(() => expect(message()).toBe('Fichier « x.pdf » enregistré.'));
    expect(telecharger.mock.calls[0][0]).toMatchObject({
      nature: 'certificat',
      note: 20,
      dateReussite: '12/03/2027',
      reference: expect.stringMatching(/^CERT-SPX-MODULE1-\d{4}$/),
    });
    // Without a saving message of its own, the screen says the PDF was made.
    fireEvent.click(within(dialogue).getByTestId('telecharger-titre-pdf'));
    await waitFor(() => expect(message()).toBe('Titre PDF généré.'));
    fireEvent.click(within(dialogue).getByRole('button', { name: 'Fermer' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('reports a PDF that could not be built and keeps the result', async () => {
    const telecharger = vi.fn(async (_d: DemandeTitre) => {
      throw new Error('chargement refusé');
    });
    ouvrir(telecharger);
    await waitFor(() => expect(carte().textContent).toContain('À évaluer'));
    await evaluer(5);
    fireEvent.click(await screen.findByTestId('certificat-module1'));
    fireEvent.click(screen.getByTestId('telecharger-titre-pdf'));
    await waitFor(() => expect(message()).toBe('Construction du titre PDF impossible : chargement refusé'));
    expect(await base.formation.get('Awa Nkounkou::module1')).toMatchObject({ note: 20 });
  });

  it('shows the diploma once every module is passed, for this learner only', async () => {
    for (const m of MODULES) {
      await base.formation.put({
        id: `Awa Nkounkou::${m.id}`,
        apprenant_id: 'Awa Nkounkou',
        module_id: m.id,
        etat: 'reussi',
        note: 14,
        reference: `R-${m.id}`,
      });
    }
    await base.formation.put({ id: 'Paul::module1', apprenant_id: 'Paul', module_id: 'module1', note: 2 });
    ouvrir();
    const diplome = await screen.findByTestId('diplome-formation');
    expect(diplome.textContent).toContain('Tous les 5 modules ont atteint le seuil de 14/20.');
    fireEvent.click(within(diplome).getByText('Ouvrir le diplôme officiel KORVEX'));
    const dialogue = screen.getByRole('dialog', { name: 'Titre officiel KORVEX' });
    expect(within(dialogue).getByRole('heading', { name: 'Diplôme officiel KORVEX' })).toBeTruthy();
    expect(dialogue.textContent).toContain(
      "KORVEX certifie que Awa Nkounkou a réussi l'intégralité des 5 modules de formation à l'utilisation de KORVEX Siphonix.",
    );
    expect(dialogue.textContent).toMatch(/Réf\. : DIPL-SPX-\d{4}/);
  });
});

describe('the training mode banner', () => {
  it('says the data are fictitious and switches back to operational mode', () => {
    const surQuitter = vi.fn();
    render(<BanniereModeFormation surQuitter={surQuitter} />);
    expect(screen.getByTestId('banniere-mode-formation').textContent).toContain(
      'Mode formation — Données fictives isolées',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Revenir au mode opérationnel' }));
    expect(surQuitter).toHaveBeenCalledOnce();
  });
});
