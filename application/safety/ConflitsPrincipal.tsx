// The principal's conflict dialog, drawn once by the shell over every screen, and the line that
// says how the last choice went.
import { useState, useSyncExternalStore } from 'react';
import { obtenirBase } from '../engine/stockage';
import type { ChoixConflit } from './conflits';
import { abonnerConflits, conflitsEnAttente, oublierConflits, retirerConflit } from './conflits-principal';
import { DialogueConflits } from './DialogueConflits';
import { resoudreConflit } from './paquet-sync';

export interface ProprietesConflitsPrincipal {
  /** The signed-in user, named in the journal line of each choice. */
  utilisateur: string;
  /** After a choice was written: the dashboard recounts, the phones get the record. */
  surResolu?: () => void;
}

export function ConflitsPrincipal({ utilisateur, surResolu }: ProprietesConflitsPrincipal) {
  const conflits = useSyncExternalStore(abonnerConflits, conflitsEnAttente);
  const [erreur, setErreur] = useState('');
  const [message, setMessage] = useState('');

  const decider = async (choix: ChoixConflit) => {
    const premier = conflitsEnAttente()[0];
    if (premier === undefined) return;
    const resultat = await resoudreConflit(await obtenirBase(), premier, choix, utilisateur);
    if (!resultat.ok) {
      setErreur(resultat.message);
      return;
    }
    setErreur('');
    retirerConflit(premier);
    setMessage(resultat.message ?? '');
    surResolu?.();
  };

  return (
    <>
      <DialogueConflits
        conflits={conflits}
        decider={decider}
        reporter={() => {
          setErreur('');
          oublierConflits();
        }}
        erreur={erreur}
      />
      {message !== '' && conflits.length === 0 && (
        <div className="korvex-message korvex-surete-message-conflit" role="status" data-testid="message-conflit">
          <p>{message}</p>
          <button
            type="button"
            className="korvex-bouton-discret"
            aria-label="Fermer le message"
            onClick={() => setMessage('')}
          >
            Fermer
          </button>
        </div>
      )}
    </>
  );
}
