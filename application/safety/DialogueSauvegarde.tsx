import { useEffect, useRef, useState, type FormEvent } from 'react';
import { TEXTES_SAUVEGARDE as T } from './messages';
import { ChampPhrase } from './ChampPhrase';
import { ProgressionSauvegarde } from './ProgressionSauvegarde';

export type ModeSauvegarde = 'export' | 'restauration';

export interface ProprietesDialogueSauvegarde {
  mode: ModeSauvegarde;
  /**
   * Runs the action; answers the error to show, or nothing when the dialog may close. The
   * confirmation is asked, and given, only when encrypting.
   */
  surValider: (phrase: string, confirmation?: string) => Promise<string | undefined>;
  surAnnuler: () => void;
  /** Percent of the records read while an export runs; nothing before the first batch. */
  progression?: number;
}

/** The pass phrase dialog: the phrase (twice to encrypt), its error, and the busy state while the key is derived. */
export function DialogueSauvegarde({ mode, surValider, surAnnuler, progression }: ProprietesDialogueSauvegarde) {
  const [phrase, setPhrase] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [erreur, setErreur] = useState('');
  const [occupe, setOccupe] = useState(false);
  const champ = useRef<HTMLInputElement>(null);

  useEffect(() => champ.current?.focus(), []);

  const valider = async (e: FormEvent) => {
    e.preventDefault();
    if (occupe) return;
    setOccupe(true);
    setErreur('');
    try {
      const texte = await surValider(phrase, mode === 'export' ? confirmation : undefined);
      if (texte !== undefined) setErreur(texte);
    } finally {
      setOccupe(false);
    }
  };

  return (
    <div className="korvex-dialogue-fond korvex-surete-fond">
      <form
        className="korvex-dialogue korvex-surete-dialogue"
        role="dialog"
        aria-modal="true"
        aria-label={T.etiquetteDialogue}
        aria-busy={occupe}
        data-testid="modal-sauvegarde"
        onSubmit={valider}
        onKeyDown={(e) => {
          if (e.key === 'Escape' && !occupe) surAnnuler();
        }}
      >
        <h2 className="korvex-dialogue-titre">{mode === 'export' ? T.titreExport : T.titreRestauration}</h2>
        <p className="korvex-dialogue-texte">{T.note}</p>
        <ChampPhrase
          ref={champ}
          id="phrase-sec"
          testId="input-phrase-sauvegarde"
          libelle={T.libellePhrase}
          indication={T.indicationPhrase}
          valeur={phrase}
          occupe={occupe}
          surChanger={(valeur) => {
            setPhrase(valeur);
            setErreur('');
          }}
        />
        {mode === 'export' && (
          <ChampPhrase
            id="phrase-sec-confirmation"
            testId="champ-phrase-confirmation"
            libelle={T.libelleConfirmationPhrase}
            valeur={confirmation}
            occupe={occupe}
            surChanger={(valeur) => {
              setConfirmation(valeur);
              setErreur('');
            }}
          />
        )}
        {occupe && progression !== undefined && <ProgressionSauvegarde sens="lecture" pourcent={progression} />}
        {erreur !== '' && (
          <p className="korvex-alerte" role="alert">
            {erreur}
          </p>
        )}
        <div className="korvex-dialogue-boutons">
          <button type="button" className="korvex-bouton secondaire" disabled={occupe} onClick={surAnnuler}>
            {T.annuler}
          </button>
          <button
            type="submit"
            className="korvex-bouton principal"
            data-testid="confirmer-sauvegarde"
            disabled={occupe}
            aria-busy={occupe}
          >
            {occupe && <span className="korvex-surete-roue" aria-hidden="true" />}
            {occupe
              ? mode === 'export'
                ? T.occupeExport
                : T.occupeRestauration
              : mode === 'export'
                ? T.confirmerExport
                : T.confirmerRestauration}
          </button>
        </div>
      </form>
    </div>
  );
}
