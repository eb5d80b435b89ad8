// The settings' automatic backups: turned on with a phrase typed twice, turned off, and the
// backups kept, each restored through the ordinary restore dialog (phrase, then confirmation).
import { useCallback, useEffect, useRef, useState, type FormEvent } from 'react';
import type { BaseKorvex } from '../engine/stockage';
import type { OrganisationSettings } from '../documents/parametres-organisation';
import type { HoteSauvegardes } from '../host/sauvegardes-auto';
import { EnteteTableau } from '../interface/EnteteTableau';
import { ChampPhrase } from './ChampPhrase';
import { TEXTES_SAUVEGARDE as TS, TEXTES_SAUVEGARDE_AUTO as T } from './messages';
import { erreurPhrase } from './sauvegarde';
import { activerSauvegardeAuto, desactiverSauvegardeAuto, lireNomSauvegardeAuto } from './sauvegarde-auto';

export interface ProprietesSectionSauvegardeAuto {
  base: BaseKorvex;
  parametres: OrganisationSettings;
  hote: HoteSauvegardes;
  /** Opens the ordinary restore dialog on a backup file's text. */
  surRestaurer: (texte: string) => void;
  surMessage: (message: string) => void;
}

interface Ligne {
  nom: string;
  instantMs: number;
  fiches: number;
  taille: number;
}

export function SectionSauvegardeAuto(p: ProprietesSectionSauvegardeAuto) {
  const { hote } = p;
  // The screen's message setter may change identity at each render: read at call time.
  const messageRef = useRef(p.surMessage);
  messageRef.current = p.surMessage;
  const surMessage = useCallback((m: string) => messageRef.current(m), []);
  const [active, setActive] = useState<boolean | undefined>(undefined);
  const [formulaire, setFormulaire] = useState(false);
  const [phrase, setPhrase] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [erreur, setErreur] = useState('');
  const [occupe, setOccupe] = useState(false);
  const [lignes, setLignes] = useState<Ligne[]>([]);

  const relire = useCallback(async () => {
    const cle = await hote.lireCle();
    setActive(cle.ok && cle.valeur !== null);
    if (!cle.ok) surMessage(T.cleIllisible(cle.message));
    const liste = await hote.lister();
    if (!liste.ok) {
      surMessage(T.listeIllisible(liste.message));
      return;
    }
    setLignes(
      liste.valeur
        .flatMap((f) => {
          const lu = lireNomSauvegardeAuto(f.nom);
          return lu ? [{ nom: f.nom, taille: f.taille, ...lu }] : [];
        })
        .sort((a, b) => b.instantMs - a.instantMs),
    );
  }, [hote, surMessage]);

  useEffect(() => void relire(), [relire]);

  const activer = async (e: FormEvent) => {
    e.preventDefault();
    if (occupe) return;
    const refus = erreurPhrase(phrase, confirmation);
    if (refus !== undefined) {
      setErreur(refus);
      return;
    }
    setOccupe(true);
    try {
      const fait = await activerSauvegardeAuto(p.base, phrase, { hote, structure: p.parametres });
      setPhrase('');
      setConfirmation('');
      setFormulaire(false);
      surMessage(fait.ok ? T.activee : `${T.activee} ${fait.message}`);
      await relire();
    } finally {
      setOccupe(false);
    }
  };

  const desactiver = async () => {
    const fait = await desactiverSauvegardeAuto(hote);
    surMessage(fait.ok ? T.desactivee : fait.message);
    await relire();
  };

  const restaurer = async (nom: string) => {
    const lu = await hote.lire(nom);
    if (lu.ok) p.surRestaurer(lu.valeur);
    else surMessage(T.lectureImpossible(lu.message));
  };

  if (active === undefined) return null;
  return (
    <div className="korvex-surete-auto" data-testid="bloc-sauvegarde-auto">
      <h4>{T.titre}</h4>
      <label className="korvex-case">
        <input
          type="checkbox"
          data-testid="case-sauvegarde-auto"
          checked={active || formulaire}
          disabled={occupe}
          onChange={(e) => {
            if (e.currentTarget.checked) setFormulaire(true);
            else if (active) void desactiver();
            else setFormulaire(false);
          }}
        />{' '}
        {T.caseActiver}
      </label>
      <p className="korvex-dialogue-texte">{T.explication}</p>
      {formulaire && !active && (
        <form className="korvex-surete-auto-form" data-testid="form-sauvegarde-auto" onSubmit={(e) => void activer(e)}>
          <p className="korvex-dialogue-texte">{T.explicationPhrase}</p>
          <ChampPhrase
            id="phrase-auto"
            testId="phrase-sauvegarde-auto"
            libelle={TS.libellePhrase}
            indication={TS.indicationPhrase}
            autoComplete="new-password"
            valeur={phrase}
            occupe={occupe}
            surChanger={(valeur) => {
              setPhrase(valeur);
              setErreur('');
            }}
          />
          <ChampPhrase
            id="phrase-auto-confirmation"
            testId="confirmation-sauvegarde-auto"
            libelle={TS.libelleConfirmationPhrase}
            autoComplete="new-password"
            valeur={confirmation}
            occupe={occupe}
            surChanger={(valeur) => {
              setConfirmation(valeur);
              setErreur('');
            }}
          />
          {erreur !== '' && (
            <p className="korvex-alerte" role="alert">
              {erreur}
            </p>
          )}
          <button
            type="submit"
            className="korvex-bouton principal"
            data-testid="btn-activer-sauvegarde-auto"
            disabled={occupe}
            aria-busy={occupe}
          >
            {occupe ? T.activationEnCours : T.activer}
          </button>
        </form>
      )}
      <h4>{T.titreListe}</h4>
      {lignes.length === 0 ? (
        <p className="korvex-dialogue-texte">{T.aucune}</p>
      ) : (
        <div className="korvex-surete-defilement">
          <table className="korvex-surete-table" data-testid="liste-sauvegardes-auto">
            <EnteteTableau colonnes={T.colonnes} />
            <tbody>
              {lignes.map((l) => {
                const date = T.date(new Date(l.instantMs));
                return (
                  <tr key={l.nom}>
                    <th scope="row">{date}</th>
                    <td>{T.taille(l.taille)}</td>
                    <td>{l.fiches}</td>
                    <td>
                      <button
                        type="button"
                        className="korvex-bouton secondaire"
                        data-testid={`restaurer-auto-${l.instantMs}`}
                        aria-label={T.restaurerNom(date)}
                        onClick={() => void restaurer(l.nom)}
                      >
                        {T.restaurer}
                      </button>
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}
