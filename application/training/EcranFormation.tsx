// The training screen: one unit per module, its evaluation, its certificate, and the diploma.
import './formation.css';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { MODULES, PRODUIT } from '../engine/definitions';
import type { ModuleDefinition, ProductDefinition } from '../engine/definitions';
import { texteErreur } from '../resultat';
import { BandeauMessage } from './composants-communs';
import { depotFormationLocal, type DepotFormation } from './depot-formation';
import { DialogueTitre, type TelechargerTitre } from './DialogueTitre';
import { TEXTES_FORMATION, TEXTES_QUIZ, messageEnregistrementImpossible, messageLectureImpossible } from './messages';
import {
  badgeModule,
  demandeCertificat,
  demandeDiplome,
  etatModule,
  noterEvaluation,
  progression,
  questionsModule,
  reponsesVides,
  resultatsApprenant,
  texteNote,
  type DemandeTitre,
  type Reponses,
  type ResultatFormation,
} from './parcours';

export interface ProprietesEcranFormation {
  /** The signed-in account's full name. */
  apprenant: string;
  /** Switches training mode on and opens the module. */
  surEntrainement: (moduleId: string) => void;
  telechargerTitre: TelechargerTitre;
  modules?: readonly ModuleDefinition[];
  produit?: ProductDefinition;
  depot?: DepotFormation;
  horloge?: () => Date;
}

interface QuizOuvert {
  readonly module: ModuleDefinition;
  readonly reponses: Reponses;
}

export function EcranFormation({
  apprenant,
  surEntrainement,
  telechargerTitre,
  modules = MODULES,
  produit = PRODUIT,
  depot: depotDonne,
  horloge = () => new Date(),
}: ProprietesEcranFormation) {
  const depot = useMemo(() => depotDonne ?? depotFormationLocal(), [depotDonne]);
  const [resultats, setResultats] = useState<Readonly<Record<string, ResultatFormation>>>({});
  const [fichesFormation, setFichesFormation] = useState<Readonly<Record<string, number>>>({});
  const [message, setMessage] = useState('');
  const [quiz, setQuiz] = useState<QuizOuvert | null>(null);
  const [titre, setTitre] = useState<DemandeTitre | null>(null);

  const charger = useCallback(async () => {
    const [lignes, comptes] = await Promise.all([depot.lireResultats(), depot.compterFichesFormation()]);
    setResultats(resultatsApprenant(lignes, apprenant));
    setFichesFormation(comptes);
  }, [depot, apprenant]);

  useEffect(() => {
    charger().catch((erreur: unknown) => setMessage(messageLectureImpossible(texteErreur(erreur))));
  }, [charger]);

  const { reussis, total, diplome } = progression(modules, resultats);

  const repondre = (question: number, option: number) =>
    setQuiz((q) => (q === null ? q : { ...q, reponses: q.reponses.map((r, i) => (i === question ? option : r)) }));

  const corriger = async () => {
    if (quiz === null) return;
    const note = noterEvaluation({
      module: quiz.module,
      apprenant,
      reponses: quiz.reponses,
      stocke: resultats[quiz.module.id],
      maintenant: horloge(),
    });
    if (!note.ok) {
      setMessage(note.message);
      return;
    }
    try {
      await depot.ecrireResultat(note.valeur.ligne);
    } catch (erreur) {
      setMessage(messageEnregistrementImpossible(texteErreur(erreur)));
      return;
    }
    setResultats((r) => ({ ...r, [note.valeur.ligne.module_id]: note.valeur.ligne }));
    setMessage(note.message ?? '');
    setQuiz(null);
  };

  return (
    <section className="korvex-formation" data-testid="ecran-formation">
      <h2>{TEXTES_FORMATION.titreEcran(produit.nom)}</h2>
      <p className="korvex-formation-progression">{TEXTES_FORMATION.ligneProgression(apprenant, reussis, total)}</p>
      <BandeauMessage message={message} testId="message-formation" surFermeture={() => setMessage('')} />

      {quiz !== null && (
        <FormulaireQuiz
          quiz={quiz}
          surReponse={repondre}
          surAnnuler={() => setQuiz(null)}
          surSoumettre={() => void corriger()}
        />
      )}

      <div className="korvex-formation-modules">
        {modules.map((module) => {
          const resultat = resultats[module.id];
          const etat = etatModule(resultat);
          const badge = badgeModule(etat);
          return (
            <article key={module.id} className="korvex-formation-carte" data-testid={`formation-${module.id}`}>
              <div className="korvex-formation-carte-tete">
                <h3>{module.nom}</h3>
                <span className={`korvex-formation-badge ${badge.couleur}`}>{badge.libelle}</span>
              </div>
              <p>
                {TEXTES_FORMATION.exercice(module.objetCentral, fichesFormation[module.id] ?? 0, texteNote(resultat))}
              </p>
              <div className="korvex-formation-actions">
                <button type="button" className="korvex-bouton secondaire" onClick={() => surEntrainement(module.id)}>
                  {TEXTES_FORMATION.sEntrainer}
                </button>
                <button
                  type="button"
                  className="korvex-bouton principal"
                  data-testid={`evaluer-${module.id}`}
                  onClick={() => setQuiz({ module, reponses: reponsesVides() })}
                >
                  {TEXTES_FORMATION.evaluer}
                </button>
                {etat === 'reussi' && (
                  <button
                    type="button"
                    className="korvex-bouton secondaire"
                    data-testid={`certificat-${module.id}`}
                    onClick={() => setTitre(demandeCertificat(module, resultat, apprenant, horloge()))}
                  >
                    {TEXTES_FORMATION.certificat}
                  </button>
                )}
              </div>
            </article>
          );
        })}
      </div>

      {diplome && (
        <article className="korvex-formation-carte korvex-formation-diplome" data-testid="diplome-formation">
          <h3>{TEXTES_FORMATION.diplomeTitre}</h3>
          <p>{TEXTES_FORMATION.diplomeTexte(modules.length)}</p>
          <button
            type="button"
            className="korvex-bouton principal"
            onClick={() => setTitre(demandeDiplome(apprenant, horloge()))}
          >
            {TEXTES_FORMATION.diplomeBouton}
          </button>
        </article>
      )}

      {titre !== null && (
        <DialogueTitre
          demande={titre}
          telecharger={telechargerTitre}
          surMessage={setMessage}
          surFermeture={() => setTitre(null)}
        />
      )}
    </section>
  );
}

function FormulaireQuiz({
  quiz,
  surReponse,
  surAnnuler,
  surSoumettre,
}: {
  quiz: QuizOuvert;
  surReponse: (question: number, option: number) => void;
  surAnnuler: () => void;
  surSoumettre: () => void;
}) {
  const questions = questionsModule(quiz.module);
  const formulaire = useRef<HTMLFormElement>(null);
  // The form opens above the cards: bring it into view from a card far down the screen.
  useEffect(() => {
    formulaire.current?.scrollIntoView?.({ block: 'start' });
  }, [quiz.module.id]);
  return (
    <form
      ref={formulaire}
      className="korvex-formation-quiz"
      data-testid="quiz-formation"
      onSubmit={(e) => {
        e.preventDefault();
        surSoumettre();
      }}
    >
      <h3>{TEXTES_QUIZ.titre(quiz.module.nom)}</h3>
      {questions.map((q, i) => (
        <fieldset key={q.id}>
          <legend>{TEXTES_QUIZ.legende(i + 1, q.question)}</legend>
          {q.options.map((option, j) => (
            <label key={j}>
              <input
                type="radio"
                name={`quiz-${quiz.module.id}-${q.id}`}
                checked={quiz.reponses[i] === j}
                onChange={() => surReponse(i, j)}
              />
              <span>{option}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div className="korvex-formation-actions">
        <button type="button" className="korvex-bouton secondaire" onClick={surAnnuler}>
          {TEXTES_QUIZ.annuler}
        </button>
        <button type="submit" className="korvex-bouton principal" data-testid="soumettre-quiz-formation">
          {TEXTES_QUIZ.soumettre}
        </button>
      </div>
    </form>
  );
}

/** The banner that stands above the header while training mode is on. */
export function BanniereModeFormation({ surQuitter }: { surQuitter: () => void }) {
  return (
    <div className="korvex-formation-banniere" role="status" data-testid="banniere-mode-formation">
      <span>{TEXTES_FORMATION.banniereMode}</span>
      <button type="button" className="korvex-bouton secondaire" onClick={surQuitter}>
        {TEXTES_FORMATION.quitterMode}
      </button>
    </div>
  );
}
