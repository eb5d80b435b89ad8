import { useEffect, useRef, useState } from 'react';
import { enteteConflit, lignesComparaison, type ChoixConflit, type Conflit } from './conflits';
import { IconeSurete } from './IconeSurete';
import { TEXTES_CONFLIT as T } from './messages';
import './surete.css';
import { EnteteTableau } from '../interface/EnteteTableau';

export interface ProprietesDialogueConflits<C extends Conflit> {
  /** The pending list; the dialog shows while it is not empty, always its first entry. */
  conflits: readonly C[];
  decider: (choix: ChoixConflit) => Promise<void>;
  reporter: () => void;
  /** Why the last choice could not be applied, shown in the dialog itself. */
  erreur?: string;
}

/** The conflict dialog, for package conflicts and for those the sharing exchange reports. */
export function DialogueConflits<C extends Conflit>({
  conflits,
  decider,
  reporter,
  erreur,
}: ProprietesDialogueConflits<C>) {
  const [enCours, setEnCours] = useState(false);
  const boite = useRef<HTMLDivElement>(null);
  const premier = conflits[0];

  useEffect(() => {
    if (premier) boite.current?.focus();
  }, [premier]);

  if (!premier) return null;
  const entete = enteteConflit(premier, conflits.length);
  const lignes = lignesComparaison(premier);

  const choisir = async (choix: ChoixConflit) => {
    setEnCours(true);
    try {
      await decider(choix);
    } finally {
      setEnCours(false);
    }
  };

  return (
    <div className="korvex-dialogue-fond korvex-surete-fond">
      <div
        ref={boite}
        tabIndex={-1}
        className="korvex-dialogue korvex-surete-conflit"
        role="dialog"
        aria-modal="true"
        aria-label={T.etiquette}
        aria-busy={enCours}
        data-testid="modal-conflits-sync"
      >
        <div className="korvex-dialogue-barre">
          <h2 className="korvex-dialogue-titre">{entete.titre}</h2>
          <button type="button" className="korvex-bouton discret" disabled={enCours} onClick={reporter}>
            <IconeSurete nom="fermer" />
            {T.reporter}
          </button>
        </div>
        <p className="korvex-surete-ligne-conflit">
          Module : {entete.module} · Fiche {entete.fiche} ·{' '}
          <span className={`korvex-surete-badge ${premier.source}`}>{entete.badge}</span>
        </p>
        {entete.origine ? (
          <p className="korvex-surete-ligne-conflit" data-testid="origine-conflit">
            {entete.origine}
          </p>
        ) : null}
        <p className="korvex-dialogue-texte">{T.explication}</p>
        {erreur ? (
          <p className="korvex-surete-erreur-conflit" role="alert" data-testid="erreur-conflit">
            {erreur}
          </p>
        ) : null}
        <div className="korvex-surete-defilement">
          <table className="korvex-surete-table">
            <EnteteTableau colonnes={[T.colonneChamp, entete.colonneLocale, entete.colonneDistante]} />
            <tbody>
              {lignes.map((l) => (
                <tr key={l.cle} className={l.differe ? 'differe' : undefined}>
                  <th scope="row">{l.libelle}</th>
                  <td>{l.local}</td>
                  <td>{l.distant}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
        <div className="korvex-dialogue-boutons">
          <button
            type="button"
            className="korvex-bouton secondaire"
            data-testid="conflit-prendre-distant"
            disabled={enCours}
            onClick={() => void choisir('distant')}
          >
            <IconeSurete nom="importer" />
            {T.prendreDistant}
          </button>
          <button
            type="button"
            className="korvex-bouton principal"
            data-testid="conflit-garder-local"
            disabled={enCours}
            aria-busy={enCours}
            onClick={() => void choisir('local')}
          >
            <IconeSurete nom="check" />
            {T.garderLocal}
          </button>
        </div>
      </div>
    </div>
  );
}
