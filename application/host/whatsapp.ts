// WhatsApp messages: the host opens the link when present, else a new browsing context does.
import { MESSAGES_HOTE } from './messages';
import { lirePont } from './pont';

export interface ResultatWhatsApp {
  ok: true;
  url: string;
  message: string;
}

export const MESSAGE_WHATSAPP_OUVERT = MESSAGES_HOTE.whatsappOuvert;

/**
 * "https://wa.me/<digits>?text=<message>". Without digits the link names nobody and WhatsApp asks
 * whom to send to: a shop's data never goes to the maker's support number by default.
 */
export function lienWhatsApp(message: string, destinataire?: string): string {
  const chiffres = (destinataire ?? '').replace(/\D/g, '');
  return `https://wa.me/${chiffres}?text=${encodeURIComponent(message)}`;
}

function ouvrirDansLeNavigateur(url: string): void {
  try {
    globalThis.open?.(url, '_blank', 'noopener,noreferrer');
  } catch {
    // A blocked pop-up leaves the message ready: the user is told to send it anyway.
  }
}

export async function ouvrirMessageWhatsApp(message: string, destinataire?: string): Promise<ResultatWhatsApp> {
  const url = lienWhatsApp(message, destinataire);
  const pont = lirePont();
  let ouvertParLHote = false;
  if (pont) {
    try {
      await pont.invoke('ouvrir_url_externe', { url });
      ouvertParLHote = true;
    } catch {
      // A refusal is not retried by the host: the page opens the link itself.
    }
  }
  if (!ouvertParLHote) ouvrirDansLeNavigateur(url);
  return { ok: true, url, message: MESSAGE_WHATSAPP_OUVERT };
}
