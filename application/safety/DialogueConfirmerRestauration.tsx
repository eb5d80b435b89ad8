// Asked between decryption and the replacement: what the file holds beside what will be lost.
import { useState } from 'react';
import { Dialogue } from '../interface/Dialogue';
import { EnteteTableau } from '../interface/EnteteTableau';
import type { ApercuRestauration } from './apercu-restauration';
import { TEXTES_RESTAURATION as T } from './messages';
import { ProgressionSauvegarde } from './ProgressionSauvegarde';

export interface ProprietesConfirmerRestauration {
  apercu: ApercuRestauration;
  /** Replaces the tables; answers the error to show, or nothing when the dialog may close. */
  surRemplacer: () => Promise<string | undefined>;
  surAnnuler: () => void;
  /** Percent of the backup's records written while the replacement runs. */
  progression?: number;
}

export function DialogueConfirmerRestauration({
  apercu,
  surRemplacer,
  surAnnuler,
  progression,
}: ProprietesConfirmerRestauration) {
  const [occupe, setOccupe] = useState(false);
  const [erreur, setErreur] = useState('');

  const remplacer = async () => {
    if (occupe) return;
    setOccupe(true);
    setErreur('');
    try {
      const texte = await surRemplacer();
      if (texte !== undefined) setErreur(texte);
    } finally {
      setOccupe(false);
    }
  };

  return (
    <Dialogue
      etiquette={T.titre}
      testId="dialogue-confirmer-restauration"
      surFermeture={() => {
        if (!occupe) surAnnuler();
      }}
    >
      <h2 className="korvex-dialogue-titre">{T.titre}</h2>
      <p className="korvex-dialogue-texte">{T.explication}</p>
      <p className="korvex-surete-ligne-conflit">{T.date(apercu.date)}</p>
      <div className="korvex-surete-defilement">
        <table className="korvex-surete-table">
          <EnteteTableau colonnes={T.colonnes} />
          <tbody>
            {apercu.lignes.map((l) => (
              <tr key={l.module}>
                <th scope="row">{l.module}</th>
                <td>{l.dansFichier === null ? T.nonInclus : l.dansFichier}</td>
                <td>{l.dansFichier === null ? T.conserve(l.aujourdhui) : l.aujourdhui}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {apercu.parametres && <p className="korvex-dialogue-texte">{T.parametres}</p>}
      {occupe && progression !== undefined && <ProgressionSauvegarde sens="ecriture" pourcent={progression} />}
      {erreur !== '' && (
        <p className="korvex-alerte" role="alert">
          {erreur}
        </p>
      )}
      <div className="korvex-dialogue-boutons">
        <button
          type="button"
          className="korvex-bouton secondaire"
          disabled={occupe}
          onClick={surAnnuler}
          data-focus-initial
        >
          {T.annuler}
        </button>
        <button
          type="button"
          className="korvex-bouton danger"
          disabled={occupe}
          aria-busy={occupe}
          onClick={() => void remplacer()}
        >
          {occupe ? T.remplacementEnCours : T.remplacer}
        </button>
      </div>
    </Dialogue>
  );
}
